/*
 * Turns the active point and conditions into a solver request, and the solver's result into table
 * rows. matchRows asks solutionBand for each solution's band. Request and result must belong
 * together: frequency and rounding come from the one, target and solutions from the other.
 */
#include "match/matchrows.h"

#include "kernel/appstate.h"
#include "match/matchtexts.h"
#include "points/pointlist.h"

using namespace Qt::StringLiterals;

namespace match {

network::MatchRequest matchRequest(const AppState &state, network::ESeries series)
{
    const points::PointValues z = points::readPoint(state, state.activePoint, ValueKind::Impedance);
    // The values go in by position, so their order has to follow MatchRequest.
    return {{z.first, z.second}, state.zo, state.frequencyHz, state.piValue, series};
}

network::BandEdges solutionBand(const network::MatchRequest &request,
                                const network::MatchResult &result,
                                const network::MatchSolution &solution,
                                const std::optional<network::Network> &path)
{
    const bool rounded = request.series != network::ESeries::None;
    const double f = request.frequencyHz;
    network::Network n = network::matchNetwork(request, solution, rounded);
    if (path) {
        // The solution's elements are taken out before n is overwritten by the path, then appended
        // behind the path's own, since they continue from where the path ends.
        const std::vector<network::Element> added = std::move(n.elements);
        n = *path;
        n.elements.insert(n.elements.end(), added.begin(), added.end());
    }
    // The search runs from 0 Hz to ten times the operating frequency: 0 to 24 GHz for 2.4 GHz.
    return network::findBandEdges(n, {result.targetOhms, 0.0}, f, kBandSwr, 0.0, kBandSpan * f);
}

std::vector<MatchRow> matchRows(const network::MatchRequest &request,
                                const network::MatchResult &result,
                                const std::optional<network::Network> &path)
{
    const bool rounded = request.series != network::ESeries::None;
    const double f = request.frequencyHz;
    std::vector<MatchRow> rows;
    rows.reserve(result.solutions.size());
    // Rows keep the solver's order, because the match window uses a row's number as the index into
    // result.solutions.
    for (const network::MatchSolution &s : result.solutions) {
        const network::BandEdges band = solutionBand(request, result, s, path);
        MatchRow row;
        row.topology = topologyText(s);
        // at(0) throws on a solution without elements, so each needs at least one; only the second
        // is optional.
        row.element1 = elementText(s.elements.at(0), f, rounded);
        row.element2 = s.elements.size() > 1 ? elementText(s.elements[1], f, rounded) : u"—"_s;
        row.swr = swrText(s.reached.swr);
        row.returnLoss = returnLossText(s.reached.returnLossDb);
        row.band = bandCellText(band);
        row.reached = reachedText(s.reached, band);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace match
