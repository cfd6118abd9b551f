// A network as the chart builds it: a load, then a chain of elements added
// one after the other from the load towards the input, each rotation of a
// point adding one.
#pragma once

#include "network/element.h"
#include "network/load.h"

#include <vector>

namespace network {

struct Network
{
    Load load;
    std::vector<Element> elements; // from the load outwards
    // The value of pi element reactances are worked out with, so that the
    // network lands where the program's rotations do (AppState::piValue).
    double piValue = 0.0;
};

} // namespace network
