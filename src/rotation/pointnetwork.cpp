/*
 * Turns a chart point, or the preview of a rotation in progress, into a network: a load followed
 * by the elements along a path. The walk goes from the point through its parents to the first one
 * whose code is no rotation element, and that root supplies the load. networkOfPreview builds the
 * start point's network the same way and appends one element made from the rotation state and
 * cells, so it needs an accepted Set. A broken path gives nullopt, not a partial network.
 */
#include "rotation/pointnetwork.h"

#include "kernel/appstate.h"
#include "network/rotationsteps.h"
#include "points/pointlist.h"
#include "rotation/elements.h"
#include "rotation/locus.h"

#include <algorithm>
#include <vector>

namespace rotation {

namespace {

bool isPoint(const AppState &state, int index)
{
    return index >= 0 && index <= std::min<int>(state.lastPoint, kPointSlots - 1);
}

rf::Complex valueIn(const AppState &state, int index, bool admittance)
{
    const points::PointValues v =
        points::readPoint(state, index, admittance ? ValueKind::Admittance : ValueKind::Impedance);
    return {v.first, v.second};
}

// The steps from the marker at the root of `index`'s path out to `index`,
// and that marker's index.
struct Path
{
    int root = -1;
    std::vector<network::RotationStep> steps;
};

std::optional<Path> pathOf(const AppState &state, int index)
{
    Path path;
    int i = index;
    // A parent always comes before its child: at most one step per slot.
    for (int guard = 0; guard <= kPointSlots; ++guard) {
        const ChartPoint &p = state.points[std::size_t(i)];
        if (!findRotationElement(p.opCode)) {
            path.root = i;
            // Steps were gathered from the point inward: a path 0, 3, 5 is collected as 5, 3 and
            // turned into 3, 5.
            std::reverse(path.steps.begin(), path.steps.end());
            return path;
        }
        const int parent = p.parent;
        // The index must fall on every pass, which rules out loops.
        if (!isPoint(state, parent) || parent >= i)
            return std::nullopt;
        const bool admittance = isAdmittancePlane(p.opCode);
        // Both ends are read in this element's own plane, so one path can mix impedances and
        // admittances.
        path.steps.push_back(
            {p.opCode, p.label, valueIn(state, parent, admittance), valueIn(state, i, admittance)});
        i = parent;
    }
    return std::nullopt;
}

network::Load loadOfRoot(const AppState &state, int root, const LoadOf &loadOf)
{
    if (loadOf) {
        if (std::optional<network::Load> load = loadOf(root))
            return *std::move(load);
    }
    // Used when the caller gave no lookup, or the lookup has no load for this root.
    return network::Load::reflection(state.points[std::size_t(root)].gamma, state.zo);
}

} // namespace

std::optional<network::Network> networkOfPoint(const AppState &state, int index,
                                               const LoadOf &loadOf)
{
    if (!isPoint(state, index))
        return std::nullopt;
    const std::optional<Path> path = pathOf(state, index);
    if (!path)
        return std::nullopt;
    return network::networkOfSteps(loadOfRoot(state, path->root, loadOf), path->steps,
                                   state.frequencyHz, state.piValue);
}

std::optional<network::Network> networkOfPreview(const AppState &state, const LoadOf &loadOf)
{
    const RotationState &rs = state.rotationState;
    if (!rs.setDone)
        return std::nullopt;
    std::optional<network::Network> start = networkOfPoint(state, rs.startIndex, loadOf);
    if (!start)
        return std::nullopt;
    // The label is built from the texts kept at the last Set, in the form a committed point would
    // carry.
    const network::RotationStep step{rs.opCode,
                                     rotationLabel(rs.opCode, rs.valueTextA, rs.valueTextB),
                                     state.rotationCells[0], state.rotationCells[1]};
    const std::optional<network::Element> element = network::elementOfStep(step, state.frequencyHz);
    if (!element)
        return std::nullopt;
    start->elements.push_back(*element);
    return start;
}

} // namespace rotation
