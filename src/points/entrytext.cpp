// Marker-list entries, printed lines and the mouse readout, assembled from
// the engineering notation of the numeric core.
#include "points/entrytext.h"

#include "rf/engineering.h"

#include <charconv>
#include <cmath>

using namespace Qt::StringLiterals;

namespace points {

namespace {

// Real part, sign and magnitude of the imaginary part, joined. Each part
// is rounded and cut on its own: a small part beside a large one keeps its
// digits (G of 104.753 pS beside B of -11.111 mS).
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
    // Read back through the reflection coefficient, an angle is off by a few
    // 1e-9 degrees per turn (the program's pi is not the library's), which
    // would list a typed 120 as 119.999 and a zero angle in exponent form.
    // A grid of 1e-7 degrees lies below the last decimal shown.
    double a = angleDeg;
    if (std::fabs(a) < 1e6)
        a = std::round(a * 1e7) / 1e7;
    if (a == 0.0 || std::fabs(a) >= 1e-4)
        return plainNumber(a).left(8);

    // Below 1e-4 the plain form takes an exponent, which eight characters
    // would cut into a wrong angle; the decimals are written out instead.
    char buffer[32];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(a), std::chars_format::fixed, 7);
    QString digits = QString::fromLatin1(buffer, written.ptr - buffer); // "0.0000xxx"
    while (digits.endsWith(u'0'))
        digits.chop(1);
    const QString text = ((a < 0 ? u"-"_s : u" "_s) + digits.mid(1)).left(8);
    // Nothing but zeros left after the cut: the angle is shown as 0.
    if (text.mid(2).count(u'0') == text.size() - 2)
        return u" 0"_s;
    return text;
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
