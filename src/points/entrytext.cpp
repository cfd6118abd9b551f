// Marker-list entries, printed lines and the mouse readout, assembled from
// the engineering notation of the numeric core.
#include "points/entrytext.h"

#include "rf/engineering.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace points {

namespace {

// Real part, sign and magnitude of the imaginary part, joined.
QString complexText(rf::Complex value)
{
    const rf::ComplexParts parts = rf::formatComplexParts(value);
    return parts.real + parts.sign + parts.imag;
}

// Entry and printed line differ only in the case of the unit letter of the
// reflection-coefficient and SWR forms.
QString pointText(int index, double first, double second, ValueKind kind, QChar unitLetter)
{
    const QString head = plainNumber(index) + u": "_s;
    switch (kind) {
    case ValueKind::Impedance:
        break;
    case ValueKind::Admittance:
        return head + complexText({first, second}) + u'S';
    case ValueKind::ReflectionPolar:
    case ValueKind::SwrPhase:
        return head + rf::formatEngineering(first) + unitLetter + u" ∠"_s + angleText(second) +
               u"deg"_s;
    case ValueKind::ReflectionRect:
        return head + complexText({first, second}) + unitLetter;
    }
    // Impedance, and the fallback for a code outside the five.
    return head + complexText({first, second}) + u'Ω';
}

} // namespace

QString plainNumber(double v)
{
    // A negative zero compares equal to 0 and gets the blank.
    return (v < 0 ? u"-"_s : u" "_s) + rf::generalNumberText(std::fabs(v), 15, false);
}

QString angleText(double angleDeg)
{
    return plainNumber(angleDeg).left(8);
}

QString entryText(int index, double first, double second, ValueKind kind)
{
    return pointText(index, first, second, kind, u'U');
}

QString printedLineText(int index, double first, double second, ValueKind kind)
{
    return pointText(index, first, second, kind, u'u');
}

QString mouseReadoutText(rf::Complex value, bool admittance)
{
    const rf::ComplexParts parts = rf::formatComplexParts(value);
    return parts.real + u' ' + parts.sign + parts.imag + (admittance ? u"S"_s : u"Ω"_s);
}

} // namespace points
