// The match window's contents apart from its widgets: the request from the
// active point and the operating conditions, and one row of texts for each
// solution, with the band in which the network it leaves keeps SWR ≤ 2.
#pragma once

#include "network/bandedges.h"
#include "network/eseries.h"
#include "network/match.h"
#include "network/network.h"

#include <QString>

#include <optional>
#include <vector>

struct AppState;

namespace match {

// The SWR a network's band is measured to, and how far from the operating
// frequency the search for its edges goes (from 0 Hz up to this many times
// the frequency).
inline constexpr double kBandSwr = 2.0;
inline constexpr double kBandSpan = 10.0;

// The active point's impedance to Zo at the operating frequency, with the
// program's pi, rounded to `series`.
network::MatchRequest matchRequest(const AppState &state, network::ESeries series);

// The band of the network Apply would leave: the network of the active
// point's path (`path`: its marker's load, measured or fixed, and the
// rotations on the way), or without one the point as a fixed load, then the
// solution's elements, rounded where a series is chosen; against the real
// part of Zo the solver matched to.
network::BandEdges solutionBand(const network::MatchRequest &request,
                                const network::MatchResult &result,
                                const network::MatchSolution &solution,
                                const std::optional<network::Network> &path);

struct MatchRow
{
    QString topology;
    QString element1;
    QString element2; // "—" for a solution of one element
    QString swr;
    QString returnLoss;
    QString band;
    QString reached; // the text below the table when the row is chosen
};

std::vector<MatchRow> matchRows(const network::MatchRequest &request,
                                const network::MatchResult &result,
                                const std::optional<network::Network> &path);

} // namespace match
