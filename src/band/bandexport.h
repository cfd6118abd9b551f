// The band response as files: CSV of every sample (frequency, Z, Γ, SWR,
// return loss), and a one-port Touchstone file of the network's input.
// Every number is the shortest text that reads back to the same double,
// with `.` as the decimal point whatever the locale.
#pragma once

#include "network/response.h"
#include "rf/complex.h"

#include <span>
#include <string>

namespace band {

// A header line, then one line per frequency; a frequency without a value
// keeps its line with the other fields empty.
std::string bandCsv(std::span<const double> frequenciesHz,
                    std::span<const network::Sample> samples);

// S11 against Zo where Zo is real, else against 50 Ω (a Touchstone
// reference is a resistance); frequencies without a value are left out.
std::string bandTouchstone(std::span<const double> frequenciesHz,
                           std::span<const network::Sample> samples, rf::Complex zo);

} // namespace band
