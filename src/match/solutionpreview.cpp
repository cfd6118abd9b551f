/*
 * Turns a match solution into rotation entries and draws them on the chart as a chain of loci.
 * solutionEntries makes the entries; previewSolution walks them in order and hands each to
 * setEntry, which calls the Set for that element's kind of window. Since one locus starts where
 * the last one ended, the order of the entries matters. An element that can't be converted voids
 * the whole list, but one that can't be drawn leaves the earlier loci in the result with complete
 * still false.
 */
#include "match/solutionpreview.h"

#include "kernel/appstate.h"
#include "points/pointlist.h"
#include "rotation/elements.h"

namespace match {

namespace {

// Admittances add in parallel and impedances in series, so this is the plane an element's start
// has to be given in.
ValueKind planeOf(const rotation::RotationElement &element)
{
    return element.plane == rotation::ElementPlane::Parallel ? ValueKind::Admittance
                                                             : ValueKind::Impedance;
}

// Sweeps not listed here are taken as impedance, so a new admittance sweep must be added or the
// next element starts from a misread value.
bool inAdmittancePlane(rotation::PreviewSweep sweep)
{
    using rotation::PreviewSweep;
    return sweep == PreviewSweep::B || sweep == PreviewSweep::G || sweep == PreviewSweep::Y;
}

} // namespace

std::optional<std::vector<network::RotationEntry>>
solutionEntries(const network::MatchSolution &solution, bool rounded, double hz)
{
    std::vector<network::RotationEntry> entries;
    for (const network::MatchElement &e : solution.elements) {
        const std::optional<network::RotationEntry> entry =
            network::rotationEntry(rounded ? e.rounded : e.exact, hz);
        // A chain with a gap would end somewhere other than the solution.
        if (!entry)
            return std::nullopt;
        entries.push_back(*entry);
    }
    return entries;
}

std::optional<rotation::TypedSet> setEntry(ChartSurface &surface, const AppState &state,
                                           const network::RotationEntry &entry,
                                           const rotation::Preview &shown)
{
    const rotation::RotationElement *element = rotation::findRotationElement(entry.opCode);
    if (!element)
        return std::nullopt;
    switch (element->window) {
    case rotation::ElementWindow::Single:
        return rotation::setSingleElement(surface, state, *element, shown, entry.textA);
    case rotation::ElementWindow::Line:
        return rotation::setLineSection(surface, state, *element, shown, entry.textA, entry.textB);
    case rotation::ElementWindow::Pair:
        break; // the solver builds no complex element
    }
    return std::nullopt;
}

SolutionPreview previewSolution(ChartSurface &surface, const AppState &state,
                                std::span<const network::RotationEntry> entries)
{
    SolutionPreview out;
    for (const network::RotationEntry &entry : entries) {
        const rotation::RotationElement *element = rotation::findRotationElement(entry.opCode);
        if (!element)
            return out;
        // The first starts at the active point; each next one where the one
        // before ends, read in its own plane as the committed point would be.
        rotation::Preview start = rotation::startPreview(state, *element, state.activePoint);
        if (!out.loci.empty()) {
            const rotation::Preview &before = out.loci.back();
            const ValueKind from =
                inAdmittancePlane(before.sweep) ? ValueKind::Admittance : ValueKind::Impedance;
            // A series locus ending at 50 + j50 ohms gives a following parallel element its start
            // as 0.01 − j0.01 siemens.
            const points::PointValues v =
                points::readValue(state, before.end.re, before.end.im, from, planeOf(*element));
            start.start = start.end = {v.first, v.second};
        }
        const std::optional<rotation::TypedSet> set = setEntry(surface, state, entry, start);
        if (!set)
            return out;
        out.loci.push_back(set->preview);
    }
    // An empty list of entries draws nothing and does not count as complete.
    out.complete = !out.loci.empty();
    return out;
}

} // namespace match
