// A Set as the element windows read it, from the texts in their boxes and
// apart from the widgets: the preview drawn, and the value texts the label
// is built from. The windows run these on what the user typed; the match
// window runs them on the texts a solution gives, so its points carry the
// codes and labels a typed rotation would.
#pragma once

#include "rotation/elements.h"
#include "rotation/locus.h"

#include <QString>

#include <optional>

class ChartSurface;
struct AppState;

namespace rotation {

struct TypedSet
{
    Preview preview;
    QString valueTextA;
    // Only where the window has a second box.
    std::optional<QString> valueTextB;
};

// The single-element window's Set of `text` for `element` from the start of
// `shown`: nothing, with nothing drawn, for a text that is not one number
// or a value with no element or no usable end.
std::optional<TypedSet> setSingleElement(ChartSurface &surface, const AppState &state,
                                         const RotationElement &element, const Preview &shown,
                                         const QString &text);

// The line window's Set of a line impedance and a length in `element`'s
// unit (metres, wavelengths or degrees). The label keeps both in ten
// characters, and the redraw works the arc out again from them: the section
// drawn is the one they hold.
std::optional<TypedSet> setLineSection(ChartSurface &surface, const AppState &state,
                                       const RotationElement &element, const Preview &shown,
                                       const QString &impedanceText, const QString &lengthText);

} // namespace rotation
