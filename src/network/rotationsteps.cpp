#include "network/rotationsteps.h"

#include "rf/conversions.h"
#include "rf/engineering.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

using namespace Qt::StringLiterals;

namespace network {

namespace {

bool finite(rf::Complex z)
{
    return std::isfinite(z.re) && std::isfinite(z.im);
}

// A label's number as the program wrote it; nothing for a text that is not
// all one number (a hand-edited design), which the reader would take as 0.
std::optional<double> labelNumber(const QString &text)
{
    if (!rf::isWholeNumber(text))
        return std::nullopt;
    return rf::parseEngineering(text);
}

// The value typed for an R, L or C: its label is prefix, the typed text
// without blanks, then the unit and "]".
std::optional<double> typedValue(const QString &label, const QString &prefix, const QString &unit)
{
    const QString suffix = unit + u"]"_s;
    if (!label.startsWith(prefix) || !label.endsWith(suffix) ||
        label.size() < prefix.size() + suffix.size())
        return std::nullopt;
    return labelNumber(label.mid(prefix.size(), label.size() - prefix.size() - suffix.size()));
}

// "[" line impedance "Ω/" length unit "]", blanks removed; the length text
// of a section in metres ends in the unit "m" after any prefix letter.
std::optional<Element> lineOfLabel(const QString &code, const QString &label, double designHz)
{
    const QString unit = code == u"LW"_s ? u"λ]"_s : code == u"LP"_s ? u"deg]"_s : u"m]"_s;
    const qsizetype split = label.indexOf(u"Ω/"_s);
    if (!label.startsWith(u'[') || split < 0 || !label.endsWith(unit) ||
        split + 2 > label.size() - unit.size())
        return std::nullopt;
    const std::optional<double> z0 = labelNumber(label.mid(1, split - 1));
    const std::optional<double> n =
        labelNumber(label.mid(split + 2, label.size() - unit.size() - split - 2));
    if (!z0 || !n)
        return std::nullopt;
    const double metres = code == u"LW"_s   ? metresFromWavelengths(*n, designHz)
                          : code == u"LP"_s ? metresFromDegrees(*n, designHz)
                                            : *n;
    return Element::line({*z0, 0.0}, metres);
}

// The R, L and C codes: their labels hold the value as typed, written
// between a prefix and the unit.
struct TypedCode
{
    ElementKind kind;
    const char16_t *code;
    const char16_t *prefix;
    const char16_t *unit;
    Element (*make)(double);
};

constexpr TypedCode kTypedCodes[] = {
    {ElementKind::SeriesR, u"SR", u"[+", u"Ω", Element::seriesR},
    {ElementKind::SeriesL, u"SL", u"[+ ", u"H", Element::seriesL},
    {ElementKind::SeriesC, u"SC", u"[+ ", u"F", Element::seriesC},
    {ElementKind::ParallelR, u"PR", u"[//", u"Ω", Element::parallelR},
    {ElementKind::ParallelL, u"PL", u"[//", u"H", Element::parallelL},
    {ElementKind::ParallelC, u"PC", u"[//", u"F", Element::parallelC},
};

std::optional<Element> readStep(const RotationStep &step, double designHz)
{
    const QString &code = step.opCode;
    const QString label = step.label.trimmed();
    const rf::Complex added = rf::cSub(step.pointValue, step.parentValue);
    for (const TypedCode &t : kTypedCodes) {
        if (code != QStringView(t.code))
            continue;
        const std::optional<double> v =
            typedValue(label, QString::fromUtf16(t.prefix), QString::fromUtf16(t.unit));
        return v ? std::optional(t.make(*v)) : std::nullopt;
    }
    if (code == u"SX"_s)
        return Element::seriesX(added.im, designHz);
    if (code == u"PX"_s)
        return Element::parallelB(added.im, designHz);
    if (code == u"SY"_s)
        return Element::seriesY(rf::cInv(added));
    if (code == u"PZ"_s)
        return Element::parallelZ(rf::cInv(added));
    if (code == u"LM"_s || code == u"LW"_s || code == u"LP"_s)
        return lineOfLabel(code, label, designHz);
    return std::nullopt;
}

// A reactance or susceptance given at `from` Hz, as the value that adds the
// same element at `to` Hz: an inductor's grows with frequency, a capacitor's
// falls.
double atFrequency(double value, double from, double to)
{
    return value > 0.0 ? value * (to / from) : value * (from / to);
}

std::string fixedText(double value, int decimals)
{
    std::string s = rf::trimmedChars(value, std::chars_format::fixed, decimals);
    // The windows read ".25" as the program itself writes it.
    if (s.starts_with("0."))
        s.erase(0, 1);
    else if (s.starts_with("-0."))
        s.erase(1, 1);
    return s.empty() || s == "-" ? std::string("0") : s;
}

// "7.2934e18", "-1.5e30", "2.4311e-42": the exponent short, as the windows
// read it.
std::string exponentText(double value, int decimals)
{
    return rf::shortExponentChars(value, decimals, 'e');
}

} // namespace

std::optional<Element> elementOfStep(const RotationStep &step, double designHz)
{
    if (!finite(step.parentValue) || !finite(step.pointValue) || !(designHz > 0.0))
        return std::nullopt;
    std::optional<Element> e = readStep(step, designHz);
    if (e && !isUsable(*e))
        return std::nullopt;
    return e;
}

std::optional<Network> networkOfSteps(const Load &load, std::span<const RotationStep> steps,
                                      double designHz, double piValue)
{
    Network n{load, {}, piValue};
    for (const RotationStep &step : steps) {
        const std::optional<Element> e = elementOfStep(step, designHz);
        if (!e)
            return std::nullopt;
        n.elements.push_back(*e);
    }
    return n;
}

std::optional<RotationEntry> rotationEntry(const Element &e, double designHz)
{
    if (!isUsable(e) || !(designHz > 0.0))
        return std::nullopt;
    const auto one = [](const char16_t *code, double v) {
        return RotationEntry{QString::fromUtf16(code), typedText(v), QString()};
    };
    const auto two = [](const char16_t *code, rf::Complex v) {
        return RotationEntry{QString::fromUtf16(code), typedText(v.re), typedText(v.im)};
    };
    for (const TypedCode &t : kTypedCodes) {
        // The element windows refuse an R, L or C of 0 or below.
        if (t.kind == e.kind)
            return e.value > 0.0 ? std::optional(one(t.code, e.value)) : std::nullopt;
    }
    switch (e.kind) {
    case ElementKind::SeriesX:
        return one(u"SX", atFrequency(e.value, e.designHz, designHz));
    case ElementKind::ParallelB:
        return one(u"PX", atFrequency(e.value, e.designHz, designHz));
    case ElementKind::SeriesY:
        return two(u"SY", e.complexValue);
    case ElementKind::ParallelZ:
        return two(u"PZ", e.complexValue);
    case ElementKind::Line:
        if (e.complexValue.im != 0.0)
            return std::nullopt;
        return RotationEntry{u"LW"_s, typedText(e.complexValue.re),
                             typedText(e.value / rf::wavelengthOf(designHz), TextForm::Plain)};
    default: // R, L and C above
        break;
    }
    return std::nullopt;
}

QString typedText(double value, TextForm preferred, int width)
{
    if (!std::isfinite(value))
        return QString();
    if (value == 0.0)
        return u"0"_s;
    struct Prefix
    {
        const char *letter;
        double factor;
    };
    static constexpr std::array<Prefix, 8> prefixes{{{"", 1.0},
                                                     {"p", 1e-12},
                                                     {"n", 1e-9},
                                                     {"u", 1e-6},
                                                     {"m", 1e-3},
                                                     {"k", 1e3},
                                                     {"M", 1e6},
                                                     {"G", 1e9}}};
    struct Candidate
    {
        QString text = u"0"_s;
        double error = 0.0;
        TextForm form = TextForm::Plain;
    };
    // Texts that read back equally well, to a few units in the last place,
    // go by the preferred form, then by length.
    const double same = 1e-14 * std::fabs(value);
    const auto better = [&](const Candidate &a, const Candidate &b) {
        if (std::fabs(a.error - b.error) > same)
            return a.error < b.error;
        if (a.form != b.form)
            return a.form == preferred;
        return a.text.size() < b.text.size();
    };
    Candidate best{u"0"_s, std::fabs(value), TextForm::Plain};
    for (const Prefix &p : prefixes) {
        const double scaled = value / p.factor;
        const bool plain = p.factor == 1.0;
        // The prefix of the engineering form; below pico and beyond giga
        // the last one there is.
        const bool fits = (std::fabs(scaled) >= 1.0 || p.factor == 1e-12) &&
                          (std::fabs(scaled) < 1000.0 || p.factor == 1e9);
        if (!plain && !fits)
            continue;
        if (!(std::fabs(scaled) < 1e15))
            continue;
        const std::size_t room = std::size_t(width) - std::char_traits<char>::length(p.letter);
        // The most decimals that fit.
        for (int decimals = 15; decimals >= 0; --decimals) {
            const std::string s = fixedText(scaled, decimals);
            if (s.size() > room)
                continue;
            Candidate c;
            c.text = QString::fromStdString(s) + QString::fromLatin1(p.letter);
            c.error = std::fabs(rf::parseEngineering(c.text) - value);
            c.form = plain && !fits ? TextForm::Plain : TextForm::Engineering;
            if (better(c, best))
                best = c;
            break;
        }
    }
    // Beyond what the prefixes hold in the width (an inductor of 1e19 H
    // against a Zo of 1e29 ohms) the number takes an exponent, which the
    // reader takes too; only where it reads back nearer, so every other
    // text stays as the windows write it.
    for (int decimals = 15; decimals >= 0; --decimals) {
        const std::string s = exponentText(value, decimals);
        if (s.size() > std::size_t(width))
            continue;
        const QString text = QString::fromStdString(s);
        const double error = std::fabs(rf::parseEngineering(text) - value);
        if (error < best.error - same)
            best = {text, error, TextForm::Plain};
        break;
    }
    return best.text;
}

} // namespace network
