/*
 * Functions without widgets that test indexes, build an entry's text and record the active point
 * for the marker panel; only showActiveAs changes the state.
 */
#include "points/markerrules.h"

#include "kernel/appstate.h"
#include "points/entrytext.h"
#include "points/pointlist.h"

namespace points {

MarkerOption optionFor(ValueKind kind)
{
    switch (kind) {
    case ValueKind::Impedance:
        return MarkerOption::Impedance;
    case ValueKind::Admittance:
        return MarkerOption::Admittance;
    case ValueKind::ReflectionPolar:
    case ValueKind::ReflectionRect:
        return MarkerOption::Reflection;
    case ValueKind::SwrPhase:
        break;
    }
    return MarkerOption::SwrPhase;
}

bool isListedPoint(const AppState &state, int index)
{
    // While the table is empty lastPoint is -1, so every index fails.
    return index >= 0 && index <= state.lastPoint;
}

bool canWriteEntry(int index, int count)
{
    return index >= 0 && index < kPointSlots && index <= count;
}

void showActiveAs(AppState &state, int index, ValueKind kind)
{
    if (index < 0 || index >= kPointSlots)
        return;
    state.points[std::size_t(index)].kind = kind;
    state.activePoint = std::int16_t(index);
}

// The point is converted to `kind` first and scaled after: with Zo 50, an impedance of 100 + j50
// is listed as 2 + j1, and an admittance of 0.02 as 1.
QString markerEntry(const AppState &state, int index, ValueKind kind, bool normalised)
{
    const PointValues v = readPoint(state, index, kind);
    rf::Complex c{v.first, v.second};
    if (normalised && kind == ValueKind::Impedance)
        c = rf::cDiv(c, state.zo);
    else if (normalised && kind == ValueKind::Admittance)
        c = rf::cMul(c, state.zo);
    return entryText(index, c.re, c.im, kind);
}

} // namespace points
