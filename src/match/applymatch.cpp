/*
 * Replays a solution's entries as rotations: each is previewed from the active point, set from its
 * texts, kept, committed and listed. The steps share bench.state, so their order matters: an entry
 * starts from the active point as the commit before it left it.
 */
#include "match/applymatch.h"

#include "kernel/appstate.h"
#include "kernel/fixedtext.h"
#include "match/solutionpreview.h"
#include "points/markerpanel.h"
#include "points/pointlist.h"
#include "points/room.h"
#include "points/workbench.h"
#include "rotation/elements.h"
#include "rotation/locus.h"

#include <algorithm>

namespace match {

bool hasRoomFor(const Workbench &bench, int count)
{
    // The check a rotation makes, asked of the table as it will be after
    // all but the last of the new points.
    AppState after = bench.state;
    // Changes only the copy. With lastPoint 10 and count 2 the check sees 11, the table the second
    // point will meet; a count of 0 or 1 checks the table as it stands.
    after.lastPoint = std::int16_t(after.lastPoint + std::max(0, count - 1));
    return hasRoom(after, bench.platform);
}

int applySolution(Workbench &bench, std::span<const network::RotationEntry> entries)
{
    if (entries.empty() || !hasRoomFor(bench, int(entries.size())))
        return 0;
    AppState &state = bench.state;
    RotationState &rs = state.rotationState;
    int added = 0;
    for (const network::RotationEntry &entry : entries) {
        const rotation::RotationElement *element = rotation::findRotationElement(entry.opCode);
        if (!element)
            break;
        // What the rotation command and its window keep of the rotation.
        rs.opCode = fixedWidth(entry.opCode, kOpCodeWidth);
        rs.startIndex = state.activePoint;
        const rotation::Preview start = rotation::startPreview(state, *element, rs.startIndex);
        const std::optional<rotation::TypedSet> set = setEntry(bench.surface, state, entry, start);
        if (!set)
            break;
        rotation::keepPreview(state, set->preview);
        rs.valueTextA = set->valueTextA;
        if (set->valueTextB)
            rs.valueTextB = *set->valueTextB;
        rs.setDone = true;
        // The commit's success is read from lastPoint: if it has not moved, no point was stored,
        // and the chain stops because the next entry would start from the wrong place.
        const int before = state.lastPoint;
        rotation::commitPreview(bench.surface, state, set->preview,
                                rotation::rotationLabel(rs.opCode, rs.valueTextA, rs.valueTextB),
                                rs.opCode);
        if (state.lastPoint == before)
            break;
        ++added;
        // Read back after the commit, so the list shows the stored point and not the preview.
        const points::PointValues v =
            points::readPoint(state, state.activePoint, ValueKind::Impedance);
        bench.markers.listPoint(state.activePoint, v.first, v.second, ValueKind::Impedance);
    }
    return added;
}

} // namespace match
