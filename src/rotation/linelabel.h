// Reading a line section back from its point's label ("[50Ω/.25λ]"): the
// path replay needs the line impedance and the length to draw the arc again.
#pragma once

#include "rf/complex.h"

#include <QString>

struct AppState;

namespace rotation {

struct LineSplit
{
    QString before; // between "[" and "Ω": the line impedance text
    QString after;  // behind "Ω/" up to the terminator: the length text
};

// Never reads past the label's stored 50 characters; a missing "Ω" or
// terminator ends the scan at the end of the label.
LineSplit splitLineLabel(const QString &label, QChar terminator);

struct LineSection
{
    rf::Complex lineImpedance;
    double lengthMetres = 0.0;
};

// The line of point `index` (code "LM", "LW" or "LP"), its length in metres
// at the current frequency, worked out as the line window works it out.
// Every number is read with its prefix letter, so a section committed as
// 1k ohm or 250m wavelengths comes back as it was.
LineSection readLineLabel(const AppState &state, int index);

} // namespace rotation
