// The network behind a point of the chart: the load of the marker its path
// starts from, then the elements of the rotations that led to it, read back
// from what the point list stores. And the network a preview would add.
#pragma once

#include "network/load.h"
#include "network/network.h"

#include <functional>
#include <optional>

struct AppState;

namespace rotation {

// The load a marker stands for, by its point index: a point placed from a
// measurement answers with its measured load; nothing means the marker's own
// fixed impedance.
using LoadOf = std::function<std::optional<network::Load>(int pointIndex)>;

// Point `index`'s network; nothing for an index outside the list or a path
// whose steps do not read as elements.
std::optional<network::Network> networkOfPoint(const AppState &state, int index,
                                               const LoadOf &loadOf = {});

// The network of the rotation being previewed: its start point's network and
// the element the last Set drew (from the rotation cells and value texts).
// Nothing while no Set has drawn a preview.
std::optional<network::Network> networkOfPreview(const AppState &state, const LoadOf &loadOf = {});

} // namespace rotation
