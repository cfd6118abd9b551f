// The rules of the marker panel, apart from its widgets: which option
// button shows a notation, which entries may be written and which points
// made active, and the entry of a point in a notation, normalised or not.
#pragma once

#include "kernel/chartpoint.h"

#include <QString>

#include <cstdint>

struct AppState;

namespace points {

enum class MarkerOption : std::int8_t { Impedance, Admittance, Reflection, SwrPhase };

// The option button of a notation: both forms of the reflection
// coefficient share one.
MarkerOption optionFor(ValueKind kind);

// Whether `index` names a stored point (0 to lastPoint).
bool isListedPoint(const AppState &state, int index);

// Whether entry `index` may be written into a list of `count` entries:
// entries are written in order, so none past the end, and only as many as
// there are slots.
bool canWriteEntry(int index, int count);

// Point `index` becomes the active point, shown in `kind`: what the panel
// records when it lists a point, a notation is chosen or an entry picked.
void showActiveAs(AppState &state, int index, ValueKind kind);

// The entry of point `index` in `kind`. An impedance is divided by Zo and
// an admittance multiplied by it when `normalised`; the other notations
// have no normalised form.
QString markerEntry(const AppState &state, int index, ValueKind kind, bool normalised);

} // namespace points
