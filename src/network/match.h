// Matching a load to Zo at the operating frequency with the elements the
// chart's rotations build: every two-element L-network (series then shunt,
// shunt then series, each with its inductive and capacitive choice), and
// the single line sections of Zo's real part that reach the r = 1 or g = 1
// circle, followed by a series or parallel reactance.
//
// An L-network of lossless parts turns a load into a real resistance only,
// so the target is the real part of Zo; when Zo is complex the result says
// so (zoIsComplex) and every figure is against that real part.
#pragma once

#include "network/element.h"
#include "network/eseries.h"
#include "network/response.h"
#include "rf/complex.h"

#include <vector>

namespace network {

// A load this close to the target (|Γ| against it) is already matched.
inline constexpr double kMatchedGamma = 1e-9;
// An element whose normalised reactance or susceptance is this small (or a
// line that turns Γ by this little) is left out of a solution: the network
// it leaves is matched to within kMatchedGamma.
inline constexpr double kNegligible = 1e-9;

// The order of the elements from the load towards the input.
enum class Topology {
    SeriesShunt, // a series element at the load, then a shunt element
    ShuntSeries, // a shunt element at the load, then a series element
    LineSeries,  // a line to the r = 1 circle, then a series reactance
    LineShunt,   // a line to the g = 1 circle, then a parallel reactance
};

enum class MatchStatus { Solved, AlreadyMatched, NoPassiveNetwork };

struct MatchRequest
{
    rf::Complex load; // ohms
    rf::Complex zo;
    double frequencyHz = 0.0;
    double piValue = 0.0; // the program's pi, as its element windows use it
    ESeries series = ESeries::None;
};

struct MatchElement
{
    // SeriesL, SeriesC, ParallelL, ParallelC or Line (of the target
    // impedance, its length in metres at the frequency).
    Element exact;
    // Its L or C rounded to the series; a line as it is.
    Element rounded;
    // Exact: a series reactance in ohms, a shunt susceptance in siemens; 0
    // for a line.
    double immittance = 0.0;
};

struct MatchSolution
{
    Topology topology = Topology::SeriesShunt;
    // From the load outwards; one element where the other would be
    // negligible.
    std::vector<MatchElement> elements;
    // The rounded network at the frequency, against the target.
    Sample reached;
};

struct MatchResult
{
    MatchStatus status = MatchStatus::NoPassiveNetwork;
    double targetOhms = 0.0; // the real part of Zo
    bool zoIsComplex = false;
    double loadGammaMagnitude = 0.0;      // against the target
    std::vector<MatchSolution> solutions; // L-networks first, then lines
};

MatchResult solveMatch(const MatchRequest &request);

// The network of a solution on its load, exact or rounded.
Network matchNetwork(const MatchRequest &request, const MatchSolution &solution, bool rounded);

} // namespace network
