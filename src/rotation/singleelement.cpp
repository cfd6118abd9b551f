/*
 * Works out a single series or parallel element from its table row: the bar's setup, the value at
 * a bar position and back, and the preview of the new point. A stored code is first resolved to a
 * row, and the functions given that row branch on its scale, formula and sweep. A Set goes through
 * previewSingleElement, which asks singleValueRefused before it computes or draws. No state is
 * kept here; frequency, pi and the linear step come from the AppState passed in.
 */
#include "rotation/singleelement.h"

#include "kernel/appstate.h"
#include "rf/conversions.h"
#include "rotation/locus.h"
#include "rotation/scales.h"

#include <cmath>

namespace rotation {

namespace {

bool isE12(ElementScale scale)
{
    return scale == ElementScale::CapacitorE12 || scale == ElementScale::ResistorE12;
}

} // namespace

const RotationElement &singleElementOf(const QString &code)
{
    const RotationElement *element = findRotationElement(code);
    if (element && element->window == ElementWindow::Single)
        return *element;
    return rotationElement(RotationCode::SeriesX);
}

SingleElementSetup singleElementSetup(const RotationElement &e)
{
    const bool e12 = isE12(e.scale);
    return SingleElementSetup{e.barMinimum,
                              e.barMaximum,
                              e.barStart,
                              e12 ? 3 : 10,
                              1,
                              e.scale,
                              QString::fromUtf16(e.symbol),
                              QString::fromUtf16(e.unit),
                              e.plane == ElementPlane::Parallel,
                              e.typedUnit};
}

SingleElementSetup singleElementSetup(const QString &code)
{
    return singleElementSetup(singleElementOf(code));
}

double singleScrollValue(const AppState &state, const RotationElement &element, int position)
{
    switch (element.scale) {
    case ElementScale::CapacitorE12:
        return scaleValueLC(position);
    case ElementScale::ResistorE12:
        return scaleValueR(position);
    default:
        break;
    }
    return position * scrollStep(state, element.scale);
}

std::optional<double> singleScrollPosition(const AppState &state, const RotationElement &element,
                                           double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    switch (element.scale) {
    case ElementScale::CapacitorE12:
        return value > 0.0 ? std::optional(scalePositionLC(value)) : std::nullopt;
    case ElementScale::ResistorE12:
        return value > 0.0 ? std::optional(scalePositionR(value)) : std::nullopt;
    default:
        break;
    }
    // With a step of 5, a typed 12 gives 2.4 and goes to position 2; 12.5 gives 2.5 and goes to 2
    // as well. The caller must still limit the result to the bar.
    const double step = scrollStep(state, element.scale);
    if (step == 0.0 || !std::isfinite(step))
        return std::nullopt;
    // Halves go to the even neighbour under the default rounding mode.
    return std::nearbyint(value / step);
}

bool singleValueRefused(const RotationElement &element, double value)
{
    if (!std::isfinite(value))
        return true;
    // Off the E12 scales a finite value may be zero or negative, so a plain reactance of -25
    // passes.
    if (!isE12(element.scale))
        return false;
    // Zero is refused just where the formula would divide by it.
    if (value == 0.0)
        return element.formula == ElementFormula::MinusOneOverOmega ||
               element.formula == ElementFormula::Reciprocal;
    return value < 0.0;
}

std::optional<Preview> previewSingleElement(ChartSurface &surface, const AppState &state,
                                            const RotationElement &element, const Preview &shown,
                                            double value)
{
    if (singleValueRefused(element, value))
        return std::nullopt;
    // The element is added to the start held in `shown`, not to the end of an earlier preview:
    // trying 10 and then 20 from one start adds 20, not 30.
    const rf::Complex start = shown.start;
    const double pi = state.piValue;
    const double f = state.frequencyHz;
    // The susceptance of a capacitor has the form of an inductor's reactance,
    // and an inductor's that of a capacitor's.
    double added = value;
    switch (element.formula) {
    case ElementFormula::Plain:
        break;
    case ElementFormula::OmegaTimes:
        added = rf::inductiveReactance(value, pi, f);
        break;
    case ElementFormula::MinusOneOverOmega:
        added = rf::capacitiveReactance(value, pi, f);
        break;
    case ElementFormula::Reciprocal:
        added = 1.0 / value;
        break;
    }
    // R and G move the real part, B and X the imaginary one. With Reciprocal and sweep G, a value
    // of 50 adds 0.02, so a start of 0.02 goes to 0.04.
    switch (element.sweep) {
    case PreviewSweep::R:
        return previewSeriesR(surface, state, shown, start.re + added);
    case PreviewSweep::B:
        return previewParallelB(surface, state, shown, start.im + added);
    case PreviewSweep::G:
        return previewParallelG(surface, state, shown, start.re + added);
    default:
        return previewSeriesX(surface, state, shown, start.im + added);
    }
}

} // namespace rotation
