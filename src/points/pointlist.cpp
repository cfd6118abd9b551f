// The table of points: conversions on the way in and out, and the
// bookkeeping of lastPoint, activePoint and the parent links.
#include "points/pointlist.h"

#include "kernel/fixedtext.h"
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

// A point as it is read: its reflection coefficient, and the impedance or
// admittance it was given as, if it was.
struct Stored
{
    rf::Complex gamma;
    rf::Complex value;
    ValueKind valueKind = ValueKind::ReflectionRect;
};

Stored storedOf(const AppState &state, double first, double second, ValueKind kind)
{
    const bool immittance = kind == ValueKind::Impedance || kind == ValueKind::Admittance;
    return {gammaOf(state, first, second, kind),
            immittance ? rf::Complex{first, second} : rf::Complex{},
            immittance ? kind : ValueKind::ReflectionRect};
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
    const Stored stored = storedOf(state, first, second, kind);
    point.gamma = stored.gamma;
    point.value = stored.value;
    point.valueKind = stored.valueKind;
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

// The two numbers of a stored point in notation `kind`, against zo.
PointValues readStored(const AppState &state, const Stored &p, rf::Complex zo, ValueKind kind)
{
    const rf::Complex g = p.gamma;
    const auto impedance = [&]() -> rf::Complex {
        if (p.valueKind == ValueKind::Impedance)
            return p.value;
        if (p.valueKind == ValueKind::Admittance)
            return rf::invertPair(p.value.re, p.value.im);
        return rf::gammaToImpedanceDenoised(g.re, g.im, zo);
    };
    switch (kind) {
    case ValueKind::Impedance: {
        const rf::Complex z = impedance();
        return {z.re, z.im};
    }
    case ValueKind::Admittance: {
        if (p.valueKind == ValueKind::Admittance)
            return {p.value.re, p.value.im};
        const rf::Complex z = impedance();
        const rf::Complex y = rf::invertPair(z.re, z.im);
        return {y.re, y.im};
    }
    case ValueKind::ReflectionPolar: {
        const rf::Polar polar = rf::rectToPolar(g.re, g.im, state.piValue, state.radToDeg);
        return {polar.magnitude, polar.angleDeg};
    }
    case ValueKind::ReflectionRect:
        return {g.re, g.im};
    case ValueKind::SwrPhase:
        return {rf::gammaToSwr(g),
                rf::rectToPolar(g.re, g.im, state.piValue, state.radToDeg).angleDeg};
    }
    return {};
}

bool readsBackFinite(const AppState &state, const Stored &p, rf::Complex zo)
{
    if (!std::isfinite(p.gamma.re) || !std::isfinite(p.gamma.im))
        return false;
    for (const ValueKind kind :
         {ValueKind::Impedance, ValueKind::Admittance, ValueKind::ReflectionPolar,
          ValueKind::ReflectionRect, ValueKind::SwrPhase}) {
        const PointValues v = readStored(state, p, zo, kind);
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
    return readsBackFinite(state, storedOf(state, first, second, kind), state.zo);
}

bool isUsableZo(const AppState &state, rf::Complex zo)
{
    if (!std::isfinite(zo.re) || !std::isfinite(zo.im) || !(zo.re > 0.0))
        return false;
    // The open circuit reads back as zo times the 1e30 cap, the largest
    // impedance any point can have; the short circuit gives the largest
    // admittance.
    const Stored open{{1.0, 0.0}, {}, ValueKind::ReflectionRect};
    const Stored shorted{{-1.0, 0.0}, {}, ValueKind::ReflectionRect};
    return readsBackFinite(state, open, zo) && readsBackFinite(state, shorted, zo);
}

PointValues readPoint(const AppState &state, int index, ValueKind kind)
{
    if (!isSlot(index))
        return {};
    const ChartPoint &p = state.points[index];
    return readStored(state, {p.gamma, p.value, p.valueKind}, state.zo, kind);
}

PointValues readValue(const AppState &state, double first, double second, ValueKind givenAs,
                      ValueKind kind)
{
    return readStored(state, storedOf(state, first, second, givenAs), state.zo, kind);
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
