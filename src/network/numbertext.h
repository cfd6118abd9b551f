// Short number texts for readouts (band edges, SWR, bandwidth): rounded to
// a number of significant digits, unlike the program's engineering notation,
// which cuts its six characters. `.` is the decimal point whatever the
// locale.
#pragma once

#include <QString>

namespace network {

// Rounded to `digits` significant digits, written without an exponent up
// to 1e6 and with trailing zeros dropped: 18.17 -> "18.2", 2 -> "2",
// 0.51234 -> "0.512"; from 1e6 in magnitude on "1.2e+07".
QString significantText(double value, int digits);

// 4 significant digits, a blank and Hz with its prefix (k M G T):
// "912.3 MHz", "1.094 GHz", "0 Hz", "999.9 kHz", "1 GHz".
QString frequencyText(double hz);

} // namespace network
