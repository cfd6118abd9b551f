// The arithmetic of the single-element window, apart from its widgets: what
// each element sets up, the value a scroll position stands for, the
// position a typed value goes to, and the preview of the element added to
// the start.
#pragma once

#include "rotation/elements.h"
#include "rotation/locus.h"

#include <QString>

#include <optional>

class ChartSurface;
struct AppState;

namespace rotation {

struct SingleElementSetup
{
    int minimum = 0;
    int maximum = 0;
    int position = 0; // at load
    int largeChange = 0;
    int smallChange = 0;
    ElementScale scale = ElementScale::Ohms;
    QString caption; // SimbolSP
    QString unit;
    bool admittancePlane = false;
    rf::TypedUnit typedUnit = rf::TypedUnit::None; // the unit a typed value may carry
};

// The row the single-element window works with for a stored code: any code
// but "SX" "SC" "SL" "SR" "PX" "PC" "PL" "PR" gets the series reactance.
const RotationElement &singleElementOf(const QString &code);

SingleElementSetup singleElementSetup(const RotationElement &element);
SingleElementSetup singleElementSetup(const QString &code);

// The value at a scroll position of the element's scale.
double singleScrollValue(const AppState &state, const RotationElement &element, int position);

// The position of a typed value, not limited to the bar's range; none when
// the scale has no place for it (a non-finite value, a value of 0 or below
// on an E12 scale, a linear step of 0).
std::optional<double> singleScrollPosition(const AppState &state, const RotationElement &element,
                                           double value);

// Whether a typed value has no element: not finite, below 0 for a
// resistor, inductor or capacitor (no passive part has a negative value),
// or 0 where the element would be infinite (a series capacitor, a parallel
// inductor or resistor). A series inductor or resistor and a parallel
// capacitor of 0 are no element at all and leave the point where it is.
bool singleValueRefused(const RotationElement &element, double value);

// Previews the element of value `value` added to the start of `shown`.
// Gives nothing, drawing nothing, when the value is refused or the new end
// value is not usable.
std::optional<Preview> previewSingleElement(ChartSurface &surface, const AppState &state,
                                            const RotationElement &element, const Preview &shown,
                                            double value);

} // namespace rotation
