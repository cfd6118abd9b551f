#include "formats/exportlist.h"

#include "rf/conversions.h"

#include <charconv>
#include <cmath>

namespace formats {

namespace {

constexpr char kHeader[] = "number,label,parent,Z re (ohm),Z im (ohm),Y re (S),Y im (S),"
                           "Gamma magnitude,Gamma angle (deg),Gamma re,Gamma im,SWR,phase (deg)";
constexpr char kRowEnd[] = "\r\n";

void appendNumber(QByteArray &out, double value)
{
    out += ',';
    if (!std::isfinite(value))
        return;
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end - buffer);
}

// True when the whole text reads as one finite number ("-12.5", "1e-3").
bool isPlainNumber(const QByteArray &text)
{
    double value = 0.0;
    const char *end = text.constData() + text.size();
    const auto [at, error] = std::from_chars(text.constData(), end, value);
    return error == std::errc() && at == end && std::isfinite(value);
}

// A spreadsheet runs a field that starts with one of these as a formula;
// such a label is kept as text by a leading apostrophe, unless it is a
// plain number, which a spreadsheet reads as a number anyway.
bool startsLikeAFormula(const QByteArray &text)
{
    return !text.isEmpty() && QByteArrayView("=+-@\t\r").contains(text.front()) &&
           !isPlainNumber(text);
}

// A field is quoted when it holds a separator, a quote or a line end, and
// when it starts or ends with a blank, which some readers would trim.
void appendText(QByteArray &out, const QString &text)
{
    QByteArray utf8 = text.toUtf8();
    if (startsLikeAFormula(utf8))
        utf8.prepend('\'');
    const bool quote = utf8.contains(',') || utf8.contains('"') || utf8.contains('\r') ||
                       utf8.contains('\n') || utf8.startsWith(' ') || utf8.endsWith(' ');
    if (!quote) {
        out += utf8;
        return;
    }
    QByteArray doubled = utf8;
    out += '"' + doubled.replace('"', "\"\"") + '"';
}

// The impedance and admittance as the marker list reads them: from the
// value the point was computed in when it has one, else from gamma.
struct Immittance
{
    rf::Complex z;
    rf::Complex y;
};

Immittance immittanceOf(const DesignPoint &p, rf::Complex zo)
{
    if (p.exact && p.exact->form == ExactForm::Admittance) {
        const rf::Complex y = p.exact->value;
        return {rf::invertPair(y.re, y.im), y};
    }
    const rf::Complex z =
        p.exact ? p.exact->value : rf::gammaToImpedanceDenoised(p.gamma.re, p.gamma.im, zo);
    return {z, rf::invertPair(z.re, z.im)};
}

} // namespace

QByteArray pointListCsv(const Design &design, double piValue, double radToDeg)
{
    QByteArray out = kHeader;
    out += kRowEnd;
    for (std::size_t i = 0; i < design.points.size(); ++i) {
        const DesignPoint &p = design.points[i];
        out += QByteArray::number(qulonglong(i)) + ',';
        appendText(out, p.label);
        out += ',';
        if (p.parent >= 0)
            out += QByteArray::number(p.parent);
        const Immittance v = immittanceOf(p, design.zo);
        const rf::Polar polar = rf::rectToPolar(p.gamma.re, p.gamma.im, piValue, radToDeg);
        for (const double value : {v.z.re, v.z.im, v.y.re, v.y.im, polar.magnitude, polar.angleDeg,
                                   p.gamma.re, p.gamma.im, rf::gammaToSwr(p.gamma), polar.angleDeg})
            appendNumber(out, value);
        out += kRowEnd;
    }
    return out;
}

SaveResult exportPointList(const QString &path, const Design &design, double piValue,
                           double radToDeg)
{
    return saveFile(path, pointListCsv(design, piValue, radToDeg));
}

} // namespace formats
