// The value scales of the element windows' scroll bars: fifteen decades of
// E12 steps for resistors, inductors and capacitors, linear steps for the
// other boxes, and the range check that pulls a value back to a scale's end.
#pragma once

#include "kernel/scalecheck.h"
#include "rotation/elements.h"

#include <QString>

struct AppState;

namespace rotation {

inline constexpr int kE12Positions = 180; // twelve a decade, fifteen decades

// The value at scroll position p: 1e-6 ohm at 0, 1 ohm at 72, 1e9 ohm at 180.
double scaleValueR(int position);
// The value at scroll position p: 1e-15 at 0, 1e-9 at 72, 1 at 180.
double scaleValueLC(int position);
// The largest position whose twelfth-decade grid value does not exceed v;
// not limited to the bar's range. Only for v > 0.
double scalePositionR(double value);
double scalePositionLC(double value);

// The range check the element windows share with the cursor window.
using scales::clamp;
using scales::roundHalfEven;

// The value of one position of a linear scroll bar: a tenth of Zo's real
// part, 0.0001 siemens, a thousandth of the wavelength, 0.005 wavelengths or
// one degree; 0 for an E12 scale.
double scrollStep(const AppState &state, ElementScale scale);

// The same by the design's step codes ("SX", "PZ", "LNZ", "PX", "SY",
// "LNL", "LNLw", "LNLp", each compared as a whole text); 0 for any other.
double scrollStep(const AppState &state, const QString &code);

} // namespace rotation
