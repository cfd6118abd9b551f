// The locus engine: captures, previews, white erases and commits. Every
// preview and its erase step evenly along the same segment of the same plane,
// so the white strokes land on the coloured ones.
#include "rotation/locus.h"

#include "chart/sweeps.h"
#include "kernel/appstate.h"
#include "points/plotpoint.h"
#include "points/pointlist.h"
#include "rf/conversions.h"
#include "rf/engineering.h"
#include "rf/lineimpedance.h"
#include "rotation/elements.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace rotation {

namespace {

constexpr int kPreviewSteps = 800;
constexpr int kSeriesRSteps = 400;
constexpr points::PlotStyle kEndDot{chart::kBlack, points::PointText::None};
constexpr points::PlotStyle kWhiteDot{chart::kWhite, points::PointText::None};

bool finite(rf::Complex z)
{
    return std::isfinite(z.re) && std::isfinite(z.im);
}

rf::Complex &cell(AppState &state, int i)
{
    return state.rotationCells[std::size_t(i)];
}
const rf::Complex &cell(const AppState &state, int i)
{
    return state.rotationCells[std::size_t(i)];
}

rf::Complex asImpedance(rf::Complex y)
{
    return rf::invertPair(y.re, y.im);
}

// The end dot of a preview, at the impedance of the end value.
void markEnd(ChartSurface &surface, const AppState &state, rf::Complex end, bool admittance,
             points::PlotStyle style)
{
    points::plotPoint(surface, state, admittance ? asImpedance(end) : end, style);
}

QString opCode(const AppState &state)
{
    return state.rotationState.opCode;
}

QString signedJ(double v)
{
    return v < 0.0 ? u"-j"_s : u"+j"_s;
}

} // namespace

bool isAdmittancePlane(const QString &code)
{
    const RotationElement *element = findRotationElement(code);
    return element && element->plane == ElementPlane::Parallel;
}

bool isLineCode(const QString &code)
{
    const RotationElement *element = findRotationElement(code);
    return element && element->plane == ElementPlane::Line;
}

void captureStartZ(AppState &state)
{
    const points::PointValues v =
        points::readPoint(state, state.rotationState.startIndex, ValueKind::Impedance);
    cell(state, 0) = {v.first, v.second};
    cell(state, 1) = cell(state, 0);
}

void captureStartY(AppState &state)
{
    const points::PointValues v =
        points::readPoint(state, state.rotationState.startIndex, ValueKind::Admittance);
    cell(state, 0) = {v.first, v.second};
    cell(state, 1) = cell(state, 0);
}

void captureStartLine(AppState &state)
{
    captureStartZ(state);
    cell(state, 2) = {state.zo.re, 0.0};
}

bool usableEnd(const AppState &state, rf::Complex end, bool admittancePlane)
{
    // The end is committed as a point of its plane's kind: the point list's
    // own check says whether it would read back finite in every notation.
    return points::isStorable(state, end.re, end.im,
                              admittancePlane ? ValueKind::Admittance : ValueKind::Impedance);
}

PaletteIndex previewColour(const AppState &state)
{
    // The index the new point is stored at, whichever point it starts from:
    // the colour its path keeps at every redraw.
    return chart::pointColour(state.lastPoint + 1);
}

namespace {

// The step every element preview but the line takes: an end no computation
// can use is refused with nothing drawn; otherwise the old locus is wiped,
// the new one drawn by `sweep` in the preview's colour, and its end marked.
template <typename Sweep>
bool previewTo(ChartSurface &surface, AppState &state, rf::Complex end, bool admittance,
               Sweep sweep)
{
    if (!usableEnd(state, end, admittance))
        return false;
    if (admittance)
        erasePreviewY(surface, state);
    else
        erasePreviewZ(surface, state);
    sweep(previewColour(state));
    cell(state, 1) = end;
    markEnd(surface, state, end, admittance, kEndDot);
    return true;
}

} // namespace

bool previewSeriesX(ChartSurface &surface, AppState &state, double x)
{
    const rf::Complex start = cell(state, 0);
    return previewTo(surface, state, {start.re, x}, false, [&](PaletteIndex colour) {
        chart::sweepX(surface, state, start.re, start.im, x, colour);
    });
}

bool previewSeriesR(ChartSurface &surface, AppState &state, double r)
{
    const rf::Complex start = cell(state, 0);
    return previewTo(surface, state, {r, start.im}, false, [&](PaletteIndex colour) {
        chart::sweepR(surface, state, start.re, r, start.im, kSeriesRSteps, colour);
    });
}

bool previewParallelB(ChartSurface &surface, AppState &state, double b)
{
    const rf::Complex start = cell(state, 0);
    return previewTo(surface, state, {start.re, b}, true, [&](PaletteIndex colour) {
        chart::sweepB(surface, state, start.re, start.im, b, colour);
    });
}

bool previewParallelG(ChartSurface &surface, AppState &state, double g)
{
    const rf::Complex start = cell(state, 0);
    return previewTo(surface, state, {g, start.im}, true, [&](PaletteIndex colour) {
        chart::sweepG(surface, state, start.re, g, start.im, kPreviewSteps, colour);
    });
}

bool previewToY(ChartSurface &surface, AppState &state, double g, double b)
{
    const rf::Complex end{g, b};
    return previewTo(surface, state, end, true, [&](PaletteIndex colour) {
        chart::sweepY(surface, state, cell(state, 0), end, kPreviewSteps, colour);
    });
}

bool previewToZ(ChartSurface &surface, AppState &state, double r, double x)
{
    const rf::Complex end{r, x};
    return previewTo(surface, state, end, false, [&](PaletteIndex colour) {
        chart::sweepZ(surface, state, cell(state, 0), end, kPreviewSteps, colour);
    });
}

bool previewLine(ChartSurface &surface, AppState &state, rf::Complex lineImpedance,
                 double lengthMetres)
{
    // The end is worked out before anything is drawn, so a line whose end no
    // computation can use leaves the chart and the cells as they were. The
    // line is real; its end keeps a resistance of 0 or more.
    const rf::Complex end = rf::lineEndImpedance(cell(state, 0), lineImpedance.re, lengthMetres,
                                                 state.frequencyHz, state.piValue);
    if (!finite(lineImpedance) || !std::isfinite(lengthMetres) || !usableEnd(state, end, false))
        return false;
    erasePreviewLine(surface, state);
    // A line of no length is not swept: every step would stand at length 0,
    // where a line of 0 ohms reads as the short circuit, and a stroke to it
    // could never be erased, the end being the start.
    const int steps = lengthMetres == 0.0 ? 0 : kPreviewSteps;
    chart::sweepLine(surface, state, cell(state, 0), {lineImpedance.re, 0.0}, lengthMetres, steps,
                     previewColour(state));
    // The swept arc adds its length up step by step, so its last step can
    // differ from the end in the last bits; the end is the one committed.
    // A line of no length leaves the impedance exactly as it was.
    cell(state, 1) = lengthMetres == 0.0 ? cell(state, 0) : end;
    cell(state, 2) = {lineImpedance.re, lengthMetres};
    markEnd(surface, state, cell(state, 1), false, kEndDot);
    return true;
}

void erasePreviewZ(ChartSurface &surface, const AppState &state)
{
    if (cell(state, 1) == cell(state, 0))
        return;
    chart::sweepZ(surface, state, cell(state, 0), cell(state, 1), kPreviewSteps, chart::kWhite);
    // A series-R preview takes half as many steps. Over a long run of
    // resistance (the start of a constant-reactance arc is stepped coarsely)
    // its chords leave the 800-step ones by more than a pixel, so its own
    // polyline is drawn over in white too.
    if (const RotationElement *element = findRotationElement(opCode(state));
        element && element->code == RotationCode::SeriesR)
        chart::sweepR(surface, state, cell(state, 0).re, cell(state, 1).re, cell(state, 0).im,
                      kSeriesRSteps, chart::kWhite);
    markEnd(surface, state, cell(state, 1), false, kWhiteDot);
}

void erasePreviewY(ChartSurface &surface, const AppState &state)
{
    if (cell(state, 1) == cell(state, 0))
        return;
    chart::sweepY(surface, state, cell(state, 0), cell(state, 1), kPreviewSteps, chart::kWhite);
    markEnd(surface, state, cell(state, 1), true, kWhiteDot);
}

void erasePreviewLine(ChartSurface &surface, const AppState &state)
{
    if (cell(state, 1) == cell(state, 0))
        return;
    const rf::Complex line = cell(state, 2);
    chart::sweepLine(surface, state, cell(state, 0), {line.re, 0.0}, line.im, kPreviewSteps,
                     chart::kWhite);
    markEnd(surface, state, cell(state, 1), false, kWhiteDot);
}

namespace {

// Adds cell 1 as a point and draws it with its number and label. The black
// end dot of the preview lies exactly under the new dot; antialiased edges
// keep the darker of the two, so it is wiped first, or the new point would
// show black until the next redraw.
void commit(ChartSurface &surface, AppState &state, const QString &label, bool admittance)
{
    const rf::Complex end = cell(state, 1);
    const int before = state.lastPoint;
    points::addPoint(state, end.re, end.im,
                     admittance ? ValueKind::Admittance : ValueKind::Impedance, label,
                     opCode(state));
    if (state.lastPoint == before)
        return; // the table refused it: nothing to draw
    markEnd(surface, state, end, admittance, kWhiteDot);
    markEnd(surface, state, end, admittance,
            {chart::pointColour(state.activePoint), points::PointText::NumberAndLabel});
}

} // namespace

void commitZ(ChartSurface &surface, AppState &state, const QString &label)
{
    commit(surface, state, label, false);
}

void commitY(ChartSurface &surface, AppState &state, const QString &label)
{
    commit(surface, state, label, true);
}

QString rotationLabel(const AppState &state)
{
    const RotationState &rs = state.rotationState;
    const RotationElement *element = findRotationElement(rs.opCode);
    if (!element)
        return QString();
    const QString head = QString::fromUtf16(element->labelHead);
    const QString tail = QString::fromUtf16(element->labelTail);
    const double a = rf::parseEngineering(rs.valueTextA);
    const double b = rf::parseEngineering(rs.valueTextB);
    const auto eng = [](double v) { return rf::formatEngineering(std::fabs(v)); };
    switch (element->label) {
    case LabelForm::Typed:
        return head + rf::removeBlanks(rs.valueTextA) + tail;
    case LabelForm::SignedPart:
        return (a < 0.0 ? u" [-j"_s : u" [+j"_s) + eng(a) + tail;
    case LabelForm::Complex:
        return rf::removeBlanks(head + eng(a) + signedJ(b) + eng(b) + tail);
    case LabelForm::Line:
        return rf::removeBlanks(head + rs.valueTextA + u"Ω/"_s + rs.valueTextB + tail);
    }
    return QString();
}

void commitRotation(ChartSurface &surface, AppState &state)
{
    const QString label = rotationLabel(state);
    if (isAdmittancePlane(state.rotationState.opCode))
        commitY(surface, state, label);
    else
        commitZ(surface, state, label);
}

} // namespace rotation
