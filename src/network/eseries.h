// The IEC 60063 series of preferred values (E6 to E96) the match solver
// rounds its element values to, so that the network can be built of parts
// that can be bought.
#pragma once

#include <QString>

#include <span>

namespace network {

enum class ESeries { None, E6, E12, E24, E48, E96 };

// One decade of the series as written in the standard, ascending from 1
// (E12: 1.0 1.2 1.5 1.8 2.2 2.7 3.3 3.9 4.7 5.6 6.8 8.2); empty for None.
std::span<const double> seriesValues(ESeries series);

// "E6" ... "E96", "none".
QString seriesName(ESeries series);

// The value of the series nearest to `value` in ratio (the series steps
// evenly in ratio, not in difference), in any decade; `value` itself for
// None, for 0 or below and for a value that is not finite.
double roundToSeries(double value, ESeries series);

} // namespace network
