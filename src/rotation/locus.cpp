// The locus engine: previews, white erases and commits. Every preview and
// its erase step evenly along the same segment of the same plane, so the
// white strokes land on the coloured ones.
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

rf::Complex asImpedance(rf::Complex y)
{
    return rf::invertPair(y.re, y.im);
}

bool inAdmittancePlane(PreviewSweep sweep)
{
    return sweep == PreviewSweep::B || sweep == PreviewSweep::G || sweep == PreviewSweep::Y;
}

// The end dot of a preview, at the impedance of the end value.
void markEnd(ChartSurface &surface, const AppState &state, rf::Complex end, bool admittance,
             points::PlotStyle style)
{
    points::plotPoint(surface, state, admittance ? asImpedance(end) : end, style);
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

Preview startPreview(const AppState &state, const RotationElement &element, int startIndex)
{
    const ValueKind kind =
        element.plane == ElementPlane::Parallel ? ValueKind::Admittance : ValueKind::Impedance;
    const points::PointValues v = points::readPoint(state, startIndex, kind);
    Preview preview{element.sweep, {v.first, v.second}, {v.first, v.second}, {}};
    if (element.plane == ElementPlane::Line)
        preview.line = {state.zo.re, 0.0};
    return preview;
}

void keepPreview(AppState &state, const Preview &preview)
{
    state.rotationCells[0] = preview.start;
    state.rotationCells[1] = preview.end;
    if (preview.sweep == PreviewSweep::Line)
        state.rotationCells[2] = preview.line;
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
// can use is refused with nothing drawn; otherwise the shown locus is
// wiped, the new one drawn by `sweep` in the preview's colour, and its end
// marked.
template <typename Sweep>
std::optional<Preview> previewTo(ChartSurface &surface, const AppState &state, const Preview &shown,
                                 PreviewSweep kind, rf::Complex end, Sweep sweep)
{
    const bool admittance = inAdmittancePlane(kind);
    if (!usableEnd(state, end, admittance))
        return std::nullopt;
    erasePreview(surface, state, shown);
    sweep(previewColour(state));
    markEnd(surface, state, end, admittance, kEndDot);
    return Preview{kind, shown.start, end, shown.line};
}

} // namespace

std::optional<Preview> previewSeriesX(ChartSurface &surface, const AppState &state,
                                      const Preview &shown, double x)
{
    const rf::Complex start = shown.start;
    return previewTo(
        surface, state, shown, PreviewSweep::X, {start.re, x},
        [&](PaletteIndex colour) { chart::sweepX(surface, state, start.re, start.im, x, colour); });
}

std::optional<Preview> previewSeriesR(ChartSurface &surface, const AppState &state,
                                      const Preview &shown, double r)
{
    const rf::Complex start = shown.start;
    return previewTo(
        surface, state, shown, PreviewSweep::R, {r, start.im}, [&](PaletteIndex colour) {
            chart::sweepR(surface, state, start.re, r, start.im, kSeriesRSteps, colour);
        });
}

std::optional<Preview> previewParallelB(ChartSurface &surface, const AppState &state,
                                        const Preview &shown, double b)
{
    const rf::Complex start = shown.start;
    return previewTo(
        surface, state, shown, PreviewSweep::B, {start.re, b},
        [&](PaletteIndex colour) { chart::sweepB(surface, state, start.re, start.im, b, colour); });
}

std::optional<Preview> previewParallelG(ChartSurface &surface, const AppState &state,
                                        const Preview &shown, double g)
{
    const rf::Complex start = shown.start;
    return previewTo(
        surface, state, shown, PreviewSweep::G, {g, start.im}, [&](PaletteIndex colour) {
            chart::sweepG(surface, state, start.re, g, start.im, kPreviewSteps, colour);
        });
}

std::optional<Preview> previewToY(ChartSurface &surface, const AppState &state,
                                  const Preview &shown, rf::Complex y)
{
    return previewTo(surface, state, shown, PreviewSweep::Y, y, [&](PaletteIndex colour) {
        chart::sweepY(surface, state, shown.start, y, kPreviewSteps, colour);
    });
}

std::optional<Preview> previewToZ(ChartSurface &surface, const AppState &state,
                                  const Preview &shown, rf::Complex z)
{
    return previewTo(surface, state, shown, PreviewSweep::Z, z, [&](PaletteIndex colour) {
        chart::sweepZ(surface, state, shown.start, z, kPreviewSteps, colour);
    });
}

std::optional<Preview> previewLine(ChartSurface &surface, const AppState &state,
                                   const Preview &shown, rf::Complex lineImpedance,
                                   double lengthMetres)
{
    // The end is worked out before anything is drawn, so a line whose end no
    // computation can use leaves the chart as it was. The line is real; its
    // end keeps a resistance of 0 or more.
    const rf::Complex start = shown.start;
    const rf::Complex end = rf::lineEndImpedance(start, lineImpedance.re, lengthMetres,
                                                 state.frequencyHz, state.piValue);
    if (!finite(lineImpedance) || !std::isfinite(lengthMetres) || !usableEnd(state, end, false))
        return std::nullopt;
    erasePreview(surface, state, shown);
    // A line of no length is not swept: every step would stand at length 0,
    // where a line of 0 ohms reads as the short circuit, and a stroke to it
    // could never be erased, the end being the start.
    const int steps = lengthMetres == 0.0 ? 0 : kPreviewSteps;
    chart::sweepLine(surface, state, start, {lineImpedance.re, 0.0}, lengthMetres, steps,
                     previewColour(state));
    // The swept arc adds its length up step by step, so its last step can
    // differ from the end in the last bits; the end is the one committed.
    // A line of no length leaves the impedance exactly as it was.
    const Preview preview{PreviewSweep::Line,
                          start,
                          lengthMetres == 0.0 ? start : end,
                          {lineImpedance.re, lengthMetres}};
    markEnd(surface, state, preview.end, false, kEndDot);
    return preview;
}

void erasePreview(ChartSurface &surface, const AppState &state, const Preview &shown)
{
    if (shown.end == shown.start)
        return;
    switch (shown.sweep) {
    case PreviewSweep::B:
    case PreviewSweep::G:
    case PreviewSweep::Y:
        chart::sweepY(surface, state, shown.start, shown.end, kPreviewSteps, chart::kWhite);
        markEnd(surface, state, shown.end, true, kWhiteDot);
        return;
    case PreviewSweep::Line:
        chart::sweepLine(surface, state, shown.start, {shown.line.re, 0.0}, shown.line.im,
                         kPreviewSteps, chart::kWhite);
        break;
    case PreviewSweep::X:
    case PreviewSweep::R:
    case PreviewSweep::Z:
        chart::sweepZ(surface, state, shown.start, shown.end, kPreviewSteps, chart::kWhite);
        // A series-R preview takes half as many steps. Over a long run of
        // resistance (the start of a constant-reactance arc is stepped
        // coarsely) its chords leave the 800-step ones by more than a pixel,
        // so its own polyline is drawn over in white too.
        if (shown.sweep == PreviewSweep::R)
            chart::sweepR(surface, state, shown.start.re, shown.end.re, shown.start.im,
                          kSeriesRSteps, chart::kWhite);
        break;
    }
    markEnd(surface, state, shown.end, false, kWhiteDot);
}

// The black end dot of the preview lies exactly under the new dot;
// antialiased edges keep the darker of the two, so it is wiped first, or the
// new point would show black until the next redraw.
void commitPreview(ChartSurface &surface, AppState &state, const Preview &shown,
                   const QString &label, const QString &opCode)
{
    const bool admittance = inAdmittancePlane(shown.sweep);
    const rf::Complex end = shown.end;
    const int before = state.lastPoint;
    points::addPoint(state, end.re, end.im,
                     admittance ? ValueKind::Admittance : ValueKind::Impedance, label, opCode);
    if (state.lastPoint == before)
        return; // the table refused it: nothing to draw
    markEnd(surface, state, end, admittance, kWhiteDot);
    markEnd(surface, state, end, admittance,
            {chart::pointColour(state.activePoint), points::PointText::NumberAndLabel});
}

QString rotationLabel(const QString &opCode, const QString &valueTextA, const QString &valueTextB)
{
    const RotationElement *element = findRotationElement(opCode);
    if (!element)
        return QString();
    const QString head = QString::fromUtf16(element->labelHead);
    const QString tail = QString::fromUtf16(element->labelTail);
    const double a = rf::parseEngineering(valueTextA);
    const double b = rf::parseEngineering(valueTextB);
    const auto eng = [](double v) { return rf::formatEngineering(std::fabs(v)); };
    switch (element->label) {
    case LabelForm::Typed:
        return head + rf::removeBlanks(valueTextA) + tail;
    case LabelForm::SignedPart:
        return (a < 0.0 ? u" [-j"_s : u" [+j"_s) + eng(a) + tail;
    case LabelForm::Complex:
        return rf::removeBlanks(head + eng(a) + signedJ(b) + eng(b) + tail);
    case LabelForm::Line:
        return rf::removeBlanks(head + valueTextA + u"Ω/"_s + valueTextB + tail);
    }
    return QString();
}

} // namespace rotation
