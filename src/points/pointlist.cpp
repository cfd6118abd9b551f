// The table of points: conversions on the way in and out, and the
// bookkeeping of lastPoint, activePoint and the parent links.
#include "points/pointlist.h"

#include "app/fixedtext.h"
#include "rf/conversions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace points {

namespace {

bool isSlot(int index)
{
    return index >= 0 && index < kPointSlots;
}

rf::Complex gammaOf(const AppState &state, double first, double second, ValueKind kind)
{
    switch (kind) {
    case ValueKind::Impedance:
        return rf::impedanceToGamma(first, second, state.zo);
    case ValueKind::Admittance: {
        const rf::Complex z = rf::invertPair(first, second);
        return rf::impedanceToGamma(z.re, z.im, state.zo);
    }
    case ValueKind::ReflectionPolar:
        return rf::polarToRect(first, second, state.degToRad);
    case ValueKind::ReflectionRect:
        return {first, second};
    case ValueKind::SwrPhase:
        return rf::polarToRect(rf::swrToGammaMagnitude(first), second, state.degToRad);
    }
    return {};
}

} // namespace

void addPoint(AppState &state, double first, double second, ValueKind kind,
              const QString &labelText, const QString &opCodeText)
{
    const int index = state.lastPoint + 1;
    // hasRoom keeps callers within the table, and they refuse values that
    // are not storable; a stray call must still neither write past the
    // table nor store a point that cannot be read back.
    if (!isSlot(index) || !isStorable(state, first, second, kind))
        return;

    ChartPoint &point = state.points[index];
    point.gamma = gammaOf(state, first, second, kind);
    point.kind = kind;
    point.parent = state.activePoint;
    point.opCode = fixedWidth(opCodeText, kOpCodeWidth);
    point.label = fixedWidth(labelText, kLabelWidth);
    // The full length is kept even past the 50 stored characters; only a
    // length beyond the field's range is held at its maximum.
    point.labelLength = lengthField(labelText);

    state.lastPoint = static_cast<std::int16_t>(index);
    state.activePoint = state.lastPoint;
}

namespace {

// The two numbers of a reflection coefficient in notation `kind`, against zo.
PointValues readGamma(const AppState &state, rf::Complex g, rf::Complex zo, ValueKind kind)
{
    switch (kind) {
    case ValueKind::Impedance: {
        const rf::Complex z = rf::gammaToImpedance(g.re, g.im, zo);
        return {z.re, z.im};
    }
    case ValueKind::Admittance: {
        const rf::Complex z = rf::gammaToImpedance(g.re, g.im, zo);
        const rf::Complex y = rf::invertPair(z.re, z.im);
        return {y.re, y.im};
    }
    case ValueKind::ReflectionPolar: {
        const rf::Polar p = rf::rectToPolar(g.re, g.im, state.piValue, state.radToDeg);
        return {p.magnitude, p.angleDeg};
    }
    case ValueKind::ReflectionRect:
        return {g.re, g.im};
    case ValueKind::SwrPhase:
        return {rf::gammaToSwr(g),
                rf::rectToPolar(g.re, g.im, state.piValue, state.radToDeg).angleDeg};
    }
    return {};
}

bool readsBackFinite(const AppState &state, rf::Complex g, rf::Complex zo)
{
    if (!std::isfinite(g.re) || !std::isfinite(g.im))
        return false;
    for (const ValueKind kind :
         {ValueKind::Impedance, ValueKind::Admittance, ValueKind::ReflectionPolar,
          ValueKind::ReflectionRect, ValueKind::SwrPhase}) {
        const PointValues v = readGamma(state, g, zo, kind);
        if (!std::isfinite(v.first) || !std::isfinite(v.second))
            return false;
    }
    return true;
}

} // namespace

bool isStorable(const AppState &state, double first, double second, ValueKind kind)
{
    if (!std::isfinite(first) || !std::isfinite(second))
        return false;
    return readsBackFinite(state, gammaOf(state, first, second, kind), state.zo);
}

bool isUsableZo(const AppState &state, rf::Complex zo)
{
    if (!std::isfinite(zo.re) || !std::isfinite(zo.im) || !(zo.re > 0.0))
        return false;
    // The open circuit reads back as zo times the 1e30 cap, the largest
    // impedance any point can have; the short circuit gives the largest
    // admittance.
    return readsBackFinite(state, {1.0, 0.0}, zo) && readsBackFinite(state, {-1.0, 0.0}, zo);
}

PointValues readPoint(const AppState &state, int index, ValueKind kind)
{
    if (!isSlot(index))
        return {};
    return readGamma(state, state.points[index].gamma, state.zo, kind);
}

void shiftPointDown(AppState &state, int index, int erasedIndex)
{
    if (index < 1 || index >= kPointSlots)
        return;
    ChartPoint moved = state.points[index];
    if (moved.parent > erasedIndex)
        --moved.parent;
    state.points[index - 1] = moved;
}

void clearPoints(AppState &state)
{
    // A default record is the empty one: blank label of length 0, gamma 0,
    // kind 0, no parent and the marker's blank OpCode.
    state.points.fill(ChartPoint{});
    state.lastPoint = -1;
    state.activePoint = -1;
    state.rotationCells.fill(rf::Complex{});
}

} // namespace points
