// Writes a network as a Touchstone file that the reader reads back to the
// same numbers: frequencies in Hz, S in RI ("# Hz S RI R <n>"), every
// number the shortest text that reads back to the same double, one blank
// between values and none at the end of a line. Version 1 when all ports
// share one reference, version 2 with [Reference] when they do not.
#pragma once

#include "formats/network.h"

#include <string>
#include <string_view>

namespace formats {

// `comment` goes first, each of its lines as a "!" comment. The network is
// as the reader makes them: increasing finite frequencies, finite values,
// references above zero.
std::string writeTouchstone(const Network &network, std::string_view comment = {});

// ".s1p", ".s2p", ...: the name a version 1 reader takes the port count from.
std::string touchstoneExtension(int ports);

} // namespace formats
