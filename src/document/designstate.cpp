/*
 * Carries a design between the live state record and the form a file holds. designOf reads the
 * used points and cursors out of AppState and putDesign writes them back; the curves travel beside
 * the state, so a caller of putDesign restores them itself. fieldsOf and putFields copy the same
 * part of the state unconverted, for undo snapshots. The checks try a file's values in a scratch
 * state, and the curve functions keep a list in which a curve is found again by its value.
 */
#include "document/designstate.h"

#include "chart/cursors.h"
#include "kernel/fixedtext.h"
#include "points/pointlist.h"
#include "rf/conversions.h"

#include <algorithm>
#include <cmath>

namespace document {

namespace {

using formats::CurveKind;
using formats::Design;
using formats::DesignPoint;
using formats::ExactForm;
using formats::ExactValue;

// `last` is the index of the last used slot: 2 gives three values, -1 an empty list. The clamp
// keeps a stray index within the 16 slots.
std::vector<float> cursorList(const std::array<float, 16> &values, int last)
{
    const int count = std::clamp(last + 1, 0, int(values.size()));
    return {values.begin(), values.begin() + count};
}

// Clears every slot first so that no old cursor stays behind the new ones, and returns the last
// used index: -1 for an empty list, 15 at most.
std::int16_t putCursorList(std::array<float, 16> &values, const std::vector<float> &list)
{
    values.fill(0.0f);
    const std::size_t count = std::min(list.size(), values.size());
    std::copy_n(list.begin(), count, values.begin());
    return std::int16_t(int(count) - 1);
}

DesignPoint designPoint(const ChartPoint &p)
{
    DesignPoint d;
    d.gamma = p.gamma;
    // A point of any other value kind gets no exact value; its gamma alone describes it.
    if (p.valueKind == ValueKind::Impedance)
        d.exact = ExactValue{ExactForm::Impedance, p.value};
    else if (p.valueKind == ValueKind::Admittance)
        d.exact = ExactValue{ExactForm::Admittance, p.value};
    d.kind = int(p.kind);
    d.parent = p.parent;
    d.opCode = p.opCode;
    d.label = p.label.left(std::clamp<int>(p.labelLength, 0, kLabelWidth));
    return d;
}

ChartPoint chartPoint(const DesignPoint &d)
{
    ChartPoint p;
    p.gamma = d.gamma;
    if (d.exact) {
        p.value = d.exact->value;
        p.valueKind =
            d.exact->form == ExactForm::Impedance ? ValueKind::Impedance : ValueKind::Admittance;
    }
    p.kind = ValueKind(d.kind);
    p.parent = std::int16_t(d.parent);
    p.opCode = fixedWidth(d.opCode, kOpCodeWidth);
    p.label = fixedWidth(d.label, kLabelWidth);
    // Counted on the file's own label, not the fixed-width one, because designPoint cuts the label
    // back to this length.
    p.labelLength = lengthField(d.label);
    return p;
}

bool finite(rf::Complex z)
{
    return std::isfinite(z.re) && std::isfinite(z.im);
}

// A state record with only Zo and the constants, to ask the point table's
// own questions of a value that is not stored.
AppState stateWithZo(rf::Complex zo)
{
    AppState state;
    setConstants(state);
    state.zo = zo;
    return state;
}

// The reader already holds the frequency, Zo's real part and the SWR
// cursors to their typed ranges; what is left is the program's own checks.
std::string checkConditions(double, rf::Complex zo)
{
    if (!points::isUsableZo(stateWithZo(zo), zo))
        return "Zo cannot serve as the characteristic impedance";
    return {};
}

std::string checkPoint(const DesignPoint &point, rf::Complex zo)
{
    AppState state = stateWithZo(zo);
    state.points[0] = chartPoint(point);
    state.lastPoint = 0;
    for (int kind = 0; kind <= 4; ++kind) {
        const points::PointValues v = points::readPoint(state, 0, ValueKind(kind));
        if (!std::isfinite(v.first) || !std::isfinite(v.second))
            return "the value does not read back as a finite number in every notation";
    }
    if (point.exact) {
        rf::Complex z = point.exact->value;
        if (point.exact->form == ExactForm::Admittance)
            z = rf::invertPair(z.re, z.im);
        // With Zo 50, an exact impedance of 100 gives 50/150 = 0.333333..., so a stored 0.3333 is
        // about 3e-5 off and refused. The finite test has to stand beside the distance: a NaN
        // compares false with 1e-6 and would pass.
        const rf::Complex g = rf::impedanceToGamma(z.re, z.im, zo);
        if (!finite(g) || std::hypot(g.re - point.gamma.re, g.im - point.gamma.im) > 1e-6)
            return "the exact value does not give the reflection coefficient stored with it";
    }
    return {};
}

std::string checkCursor(formats::CursorKind, float value)
{
    if (!chart::fitsCursorList(value))
        return "the value does not fit the cursor list";
    return {};
}

} // namespace

DesignFields fieldsOf(const AppState &s)
{
    // Filled by position, so the order must follow the members of DesignFields; lastPoint and
    // activePoint share a type and could be swapped unnoticed.
    return {s.points,        s.lastPoint,  s.activePoint,   s.zo,       s.frequencyHz, s.chartType,
            s.rotationCells, s.swrCursors, s.lastSwrCursor, s.qCursors, s.lastQCursor};
}

// Must list the same fields as fieldsOf, or an undone step leaves the omitted one at its newer
// value.
void putFields(AppState &s, const DesignFields &f)
{
    s.points = f.points;
    s.lastPoint = f.lastPoint;
    s.activePoint = f.activePoint;
    s.zo = f.zo;
    s.frequencyHz = f.frequencyHz;
    s.chartType = f.chartType;
    s.rotationCells = f.rotationCells;
    s.swrCursors = f.swrCursors;
    s.lastSwrCursor = f.lastSwrCursor;
    s.qCursors = f.qCursors;
    s.lastQCursor = f.lastQCursor;
}

Design designOf(const AppState &state, const std::vector<formats::DesignCurve> &curves)
{
    Design d;
    d.frequencyHz = state.frequencyHz;
    d.zo = state.zo;
    d.chartType = int(state.chartType);
    const int count = std::clamp(state.lastPoint + 1, 0, kPointSlots);
    for (int i = 0; i < count; ++i)
        d.points.push_back(designPoint(state.points[i]));
    // With three points an active index of 7 becomes 2; -1 stays, and a design without points has
    // -1.
    d.activePoint = count > 0 ? std::clamp<int>(state.activePoint, -1, count - 1) : -1;
    d.swrCursors = cursorList(state.swrCursors, state.lastSwrCursor);
    d.qCursors = cursorList(state.qCursors, state.lastQCursor);
    d.curves = curves;
    return d;
}

void putDesign(AppState &state, const Design &d)
{
    state.frequencyHz = d.frequencyHz;
    state.zo = d.zo;
    state.chartType = ChartType(d.chartType);
    // Empties all slots, so points of the former design do not remain past the new lastPoint.
    state.points.fill(ChartPoint{});
    const std::size_t count = std::min<std::size_t>(d.points.size(), kPointSlots);
    for (std::size_t i = 0; i < count; ++i)
        state.points[i] = chartPoint(d.points[i]);
    state.lastPoint = std::int16_t(int(count) - 1);
    // Unlike designOf, this raises -1 to 0 when there are points, so the first one becomes active.
    state.activePoint = std::int16_t(count > 0 ? std::clamp(d.activePoint, 0, int(count) - 1) : -1);
    state.rotationCells.fill(rf::Complex{});
    state.lastSwrCursor = putCursorList(state.swrCursors, d.swrCursors);
    state.lastQCursor = putCursorList(state.qCursors, d.qCursors);
}

formats::DesignChecks designChecks()
{
    return {checkConditions, checkPoint, checkCursor};
}

chart::ConstantCurve chartCurve(CurveKind kind)
{
    switch (kind) {
    case CurveKind::R:
        return chart::ConstantCurve::R;
    case CurveKind::G:
        return chart::ConstantCurve::G;
    case CurveKind::X:
        return chart::ConstantCurve::X;
    case CurveKind::B:
        return chart::ConstantCurve::B;
    case CurveKind::Swr:
        break;
    }
    return chart::ConstantCurve::Swr;
}

// R and X come from the impedance, G and B from its inverse. For Swr the value is the radius
// |gamma|, not the ratio: a point at 0.6 gives 0.6, not 4.
double curveValue(CurveKind kind, rf::Complex through, rf::Complex zo)
{
    const rf::Complex z = rf::gammaToImpedance(through.re, through.im, zo);
    const rf::Complex y = rf::invertPair(z.re, z.im);
    switch (kind) {
    case CurveKind::R:
        return z.re;
    case CurveKind::X:
        return z.im;
    case CurveKind::G:
        return y.re;
    case CurveKind::B:
        return y.im;
    case CurveKind::Swr:
        break;
    }
    return std::hypot(through.re, through.im);
}

// A full list drops the new curve silently; duplicates are kept, so each needs its own erase.
void drawCurve(std::vector<formats::DesignCurve> &curves, formats::DesignCurve curve)
{
    if (curves.size() < formats::kMaxDesignCurves)
        curves.push_back(curve);
}

void eraseCurve(std::vector<formats::DesignCurve> &curves, formats::DesignCurve curve,
                rf::Complex zo)
{
    const double value = curveValue(curve.kind, curve.through, zo);
    const auto same = [&](const formats::DesignCurve &c) {
        if (c.kind != curve.kind)
            return false;
        const double v = curveValue(c.kind, c.through, zo);
        // Compares values, not points: SWR curves through (0.3, 0.4) and (0.5, 0) are both 0.5 and
        // match. The equality test covers equal infinities, whose difference is NaN.
        return v == value ||
               std::fabs(v - value) <= 1e-12 * std::max(std::fabs(v), std::fabs(value));
    };
    const auto found = std::find_if(curves.rbegin(), curves.rend(), same);
    if (found != curves.rend())
        curves.erase(std::next(found).base());
}

} // namespace document
