// The range check of a value box against its scroll bar, shared by the
// element windows and the cursor window: a value pulled back to the
// scale's end, and the bar position a checked value goes to.
#pragma once

class Platform;

namespace scales {

// Pulls value into min..max; beeps and returns true when it had to.
bool clamp(double &value, double max, double min, Platform &platform);

// v rounded to the nearest whole number, an exact half to the even one: a
// checked value's scroll position.
double roundHalfEven(double v);

} // namespace scales
