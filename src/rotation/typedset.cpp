#include "rotation/typedset.h"

#include "kernel/appstate.h"
#include "kernel/fixedtext.h"
#include "rf/conversions.h"
#include "rf/engineering.h"
#include "rf/typedvalue.h"
#include "rotation/singleelement.h"

namespace rotation {

std::optional<TypedSet> setSingleElement(ChartSurface &surface, const AppState &state,
                                         const RotationElement &element, const Preview &shown,
                                         const QString &text)
{
    const std::optional<double> value = rf::readTypedValue(text, element.typedUnit);
    if (!value)
        return std::nullopt;
    // A value with no finite element, or one whose point could not be drawn
    // or stored, is refused.
    const std::optional<Preview> preview =
        previewSingleElement(surface, state, element, shown, *value);
    if (!preview)
        return std::nullopt;
    // The label names the value as read, in the short form it keeps.
    return TypedSet{*preview, fixedWidth(rf::keptValueText(text, *value, 10), 10), std::nullopt};
}

std::optional<TypedSet> setLineSection(ChartSurface &surface, const AppState &state,
                                       const RotationElement &element, const Preview &shown,
                                       const QString &impedanceText, const QString &lengthText)
{
    // The impedance is used as typed.
    const std::optional<double> typedImpedance =
        rf::readTypedValue(impedanceText, rf::TypedUnit::Ohm);
    const std::optional<double> typedLength = rf::readTypedValue(lengthText, element.typedUnit);
    if (!typedImpedance || !typedLength)
        return std::nullopt;
    // The value as typed, but for a text longer than ten characters, which
    // is rounded to fit.
    const QString textA = fixedWidth(rf::keptValueText(impedanceText, *typedImpedance, 10), 10);
    const QString textB = fixedWidth(rf::keptValueText(lengthText, *typedLength, 10), 10);
    const double lineImpedance = rf::parseEngineering(textA);
    const double n = rf::parseEngineering(textB);
    const double wavelength = rf::wavelengthOf(state.frequencyHz);
    const double metres = element.scale == ElementScale::Wavelengths ? n * wavelength
                          : element.scale == ElementScale::Degrees   ? wavelength * n / 360.0
                                                                     : n;
    // A line no computation can use: nothing drawn or stored.
    const std::optional<Preview> preview =
        previewLine(surface, state, shown, {lineImpedance, 0.0}, metres);
    if (!preview)
        return std::nullopt;
    return TypedSet{*preview, textA, textB};
}

} // namespace rotation
