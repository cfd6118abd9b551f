// A solution on the chart as rotations: the code and box texts of each of
// its elements, and the preview of its loci drawn with the element windows'
// own Set, so that what the window shows is what Apply commits.
#pragma once

#include "network/match.h"
#include "network/rotationsteps.h"
#include "rotation/locus.h"
#include "rotation/typedset.h"

#include <optional>
#include <span>
#include <vector>

class ChartSurface;
struct AppState;

namespace match {

// The rotations that build the solution from the load outwards, with the
// rounded values or the exact ones; nothing if an element has no rotation.
std::optional<std::vector<network::RotationEntry>>
solutionEntries(const network::MatchSolution &solution, bool rounded, double hz);

// One rotation's Set from `shown` (its start), as its element window reads
// the entry's texts; nothing, with nothing drawn, where the window would
// refuse them.
std::optional<rotation::TypedSet> setEntry(ChartSurface &surface, const AppState &state,
                                           const network::RotationEntry &entry,
                                           const rotation::Preview &shown);

struct SolutionPreview
{
    std::vector<rotation::Preview> loci; // as drawn, from the start point on
    bool complete = false;               // every element was drawn
};

// Draws the loci one after the other from the active point, in the preview
// colour, each ending in a black dot.
SolutionPreview previewSolution(ChartSurface &surface, const AppState &state,
                                std::span<const network::RotationEntry> entries);

} // namespace match
