#include "rotation/linelabel.h"

#include "kernel/appstate.h"
#include "rf/conversions.h"
#include "rf/engineering.h"
#include "rotation/elements.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace rotation {

LineSplit splitLineLabel(const QString &label, QChar terminator)
{
    LineSplit split;
    const qsizetype end = std::min<qsizetype>(label.size(), kLabelWidth);
    qsizetype i = 1; // the first character is "["
    for (; i < end && label[i] != u'Ω'; ++i)
        split.before += label[i];
    i += 2; // the ohm sign and the "/" after it
    for (; i < end && label[i] != terminator; ++i)
        split.after += label[i];
    return split;
}

LineSection readLineLabel(const AppState &state, int index)
{
    if (index < 0 || index >= kPointSlots)
        return {};
    const ChartPoint &point = state.points[std::size_t(index)];
    const RotationElement *element = findRotationElement(point.opCode);
    const double wavelength = rf::wavelengthOf(state.frequencyHz);
    LineSection section;
    if (!element)
        return section;
    if (element->code == RotationCode::LineMetres) {
        const LineSplit s = splitLineLabel(point.label, u']');
        section.lineImpedance = {rf::parseEngineering(s.before), 0.0};
        // The last character is the unit "m"; a final m before it is milli.
        section.lengthMetres =
            rf::parseEngineering(s.after.chopped(std::min<qsizetype>(1, s.after.size())));
    } else if (element->code == RotationCode::LineWavelengths) {
        const LineSplit s = splitLineLabel(point.label, u'λ');
        section.lineImpedance = {rf::parseEngineering(s.before), 0.0};
        section.lengthMetres = rf::parseEngineering(s.after) * wavelength;
    } else if (element->code == RotationCode::LineDegrees) {
        const LineSplit s = splitLineLabel(point.label, u'd');
        section.lineImpedance = {rf::parseEngineering(s.before), 0.0};
        // Degrees become metres as the window turned them: the design's
        // read-back divides by a phase constant built on another value of
        // pi, and a short line of a few nano-ohms on a large load turns that
        // difference of 2e-11 into an arc that ends across the chart.
        section.lengthMetres = wavelength * rf::parseEngineering(s.after) / 360.0;
    }
    return section;
}

} // namespace rotation
