// Equality bit for bit, and the rules every design obeys whether it was
// read from a file or is about to be written to one.
#include "formats/design.h"

#include "formats/designmessages.h"

#include <QStringView>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace formats {

namespace {

namespace msg = designmessages;

// Compares bit patterns rather than using ==, so -0 differs from 0 and a NaN equals a NaN with the
// same bits.
bool same(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool same(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool same(rf::Complex a, rf::Complex b)
{
    return same(a.re, b.re) && same(a.im, b.im);
}

// Two absent values match, and an absent one never matches a present one. The form counts as well:
// the same number held as an impedance and as an admittance is not the same value.
bool same(const std::optional<ExactValue> &a, const std::optional<ExactValue> &b)
{
    if (!a || !b)
        return a.has_value() == b.has_value();
    return a->form == b->form && same(a->value, b->value);
}

bool same(const DesignPoint &a, const DesignPoint &b)
{
    return same(a.gamma, b.gamma) && same(a.exact, b.exact) && a.kind == b.kind &&
           a.parent == b.parent && a.opCode == b.opCode && a.label == b.label;
}

bool same(const DesignCurve &a, const DesignCurve &b)
{
    return a.kind == b.kind && same(a.through, b.through);
}

// The form of std::equal with both ends also compares lengths, so a list is not equal to a longer
// one that begins with it. For double and float, only the overloads declared above this template
// are found, so those must stay above it.
template <typename T> bool same(const std::vector<T> &a, const std::vector<T> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const T &x, const T &y) { return same(x, y); });
}

bool same(const std::optional<DesignMeasurement> &a, const std::optional<DesignMeasurement> &b)
{
    if (!a || !b)
        return a.has_value() == b.has_value();
    return a->name == b->name && a->ports == b->ports && a->port == b->port &&
           same(a->frequencies, b->frequencies) && same(a->s, b->s) &&
           same(a->references, b->references) && a->markers == b->markers;
}

bool finite(rf::Complex z)
{
    return std::isfinite(z.re) && std::isfinite(z.im);
}

// Texts as the chart prints them: no line breaks or other control
// characters, and no half of a surrogate pair, which UTF-8 cannot carry.
bool printable(const QString &text)
{
    if (!QStringView(text).isValidUtf16())
        return false;
    // Refuses 0x00 to 0x1f and 0x7f to 0x9f: a tab fails, while a blank (0x20) and a no-break
    // space (0xa0) pass.
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0);
    });
}

// The match is exact in case and length: two blanks are a code, but one blank or "sx" is not.
bool knownOpCode(const QString &code)
{
    static const QString kCodes[] = {
        QStringLiteral("SX"), QStringLiteral("SR"), QStringLiteral("SC"), QStringLiteral("SL"),
        QStringLiteral("SY"), QStringLiteral("PX"), QStringLiteral("PR"), QStringLiteral("PC"),
        QStringLiteral("PL"), QStringLiteral("PZ"), QStringLiteral("LM"), QStringLiteral("LW"),
        QStringLiteral("LP"), QStringLiteral("  "), QStringLiteral("MK")};
    return std::find(std::begin(kCodes), std::end(kCodes), code) != std::end(kCodes);
}

// Gives the first problem of the point at index, or an empty text. The caller has already held
// count to kMaxDesignPoints, so the casts to int below cannot overflow.
std::string pointProblem(const DesignPoint &p, std::size_t index, std::size_t count)
{
    if (p.kind < 0 || p.kind > 4)
        return msg::badKind(p.kind);
    if (!knownOpCode(p.opCode))
        return msg::badOpCode(p.opCode.toStdString());
    if (p.label.size() > kMaxLabelLength)
        return msg::labelTooLong(p.label.size());
    if (!printable(p.label))
        return msg::badText("label");
    // Of four points, point 2 with parent 4 is refused here as missing; with parent 2 or 3 it is
    // refused below as not earlier; parents -1, 0 and 1 pass.
    if (p.parent < -1 || p.parent >= int(count))
        return msg::parentMissing(p.parent);
    // Every point's parent was the active point when it was added, so it
    // comes before it; erasing keeps that order. Links therefore never form
    // a cycle.
    if (p.parent >= int(index))
        return msg::parentNotEarlier(p.parent);
    if (!finite(p.gamma) || (p.exact && !finite(p.exact->value)))
        return msg::notFinite();
    return {};
}

std::string measurementProblem(const DesignMeasurement &m, std::size_t points)
{
    if (m.name.size() > kMaxMeasurementName)
        return msg::nameTooLong(m.name.size());
    if (!printable(m.name))
        return msg::badText("name");
    // The number of ports is settled first, because the port's range, the count of references and
    // the count of S values are all worked out from it.
    if (m.ports != 1 && m.ports != 2)
        return msg::badPorts(m.ports);
    if (m.port < 0 || m.port >= m.ports)
        return msg::badPort(m.port, m.ports);
    if (m.references.size() != std::size_t(m.ports))
        return msg::referenceCount(m.references.size(), m.ports);
    for (std::size_t i = 0; i < m.references.size(); ++i)
        if (!std::isfinite(m.references[i]) || !(m.references[i] > 0.0))
            return msg::badReference(i);
    if (m.frequencies.empty())
        return msg::noFrequencies();
    for (std::size_t i = 0; i < m.frequencies.size(); ++i) {
        if (!std::isfinite(m.frequencies[i]))
            return msg::notFinite();
        if (m.frequencies[i] < 0.0)
            return msg::negativeFrequency(i);
        // Strictly increasing, so a repeated frequency is refused too. A first frequency of 0 Hz
        // passes, as only negative ones are refused above.
        if (i > 0 && !(m.frequencies[i] > m.frequencies[i - 1]))
            return msg::frequencyNotIncreasing(i);
    }
    // Each frequency carries ports * ports values: 201 frequencies of a two-port need 804, and of
    // a one-port 201.
    const std::size_t expected = m.frequencies.size() * std::size_t(m.ports * m.ports);
    if (m.s.size() != expected)
        return msg::valueCount(m.s.size(), expected);
    if (!std::all_of(m.s.begin(), m.s.end(), finite))
        return msg::notFinite();
    // Markers must be indices of existing points in strictly ascending order, so none appears
    // twice. With four points, 0 2 3 passes, while 0 2 2 and 0 4 are refused.
    for (std::size_t i = 0; i < m.markers.size(); ++i)
        if (m.markers[i] < 0 || std::size_t(m.markers[i]) >= points ||
            (i > 0 && m.markers[i] <= m.markers[i - 1]))
            return msg::badMarker(m.markers[i], points);
    return {};
}

// The ranges the program holds a typed value to, whatever checks the caller
// adds: a file must not carry a value that could not have been typed.
// (A Q line of any sign can: both signs draw the same line.)
std::string rangeProblem(const Design &d)
{
    if (!(d.frequencyHz > 0.0))
        return msg::at(msg::conditionsName(), msg::frequencyNotAboveZero());
    // Only the real part of Zo has a range; the imaginary part may be any finite number.
    if (!(d.zo.re > 0.0))
        return msg::at(msg::conditionsName(), msg::zoNotAboveZero());
    for (std::size_t i = 0; i < d.swrCursors.size(); ++i)
        if (!(d.swrCursors[i] >= 1.0f))
            return msg::at(msg::cursorName(true, i), msg::swrBelowOne());
    return {};
}

} // namespace

// Order counts in every list: the same cursors or curves in another sequence make a different
// document.
bool identical(const Design &a, const Design &b)
{
    return same(a.frequencyHz, b.frequencyHz) && same(a.zo, b.zo) && a.chartType == b.chartType &&
           same(a.points, b.points) && a.activePoint == b.activePoint &&
           same(a.swrCursors, b.swrCursors) && same(a.qCursors, b.qCursors) &&
           same(a.curves, b.curves) && same(a.measurement, b.measurement);
}

// Stops at the first problem and returns its text, so a design with several faults reports one at
// a time. Each list of points, cursors or curves is held to its limit before its entries are
// looked at.
std::string designProblem(const Design &d)
{
    if (!std::isfinite(d.frequencyHz) || !finite(d.zo))
        return msg::notFinite();
    if (d.chartType < 0 || d.chartType > 2)
        return msg::badChartType(d.chartType);
    if (d.points.size() > kMaxDesignPoints)
        return msg::tooManyPoints(d.points.size());
    for (std::size_t i = 0; i < d.points.size(); ++i)
        if (std::string problem = pointProblem(d.points[i], i, d.points.size()); !problem.empty())
            return msg::at(msg::pointName(i), problem);
    // Without points the active point must be -1; with points it must be the index of one of them,
    // so -1 is then refused. The sign is tested before the cast to an unsigned type.
    const bool activeFits =
        d.points.empty() ? d.activePoint == -1
                         : d.activePoint >= 0 && std::size_t(d.activePoint) < d.points.size();
    if (!activeFits)
        return msg::badActivePoint(d.activePoint, d.points.size());
    for (const bool swr : {true, false}) {
        const std::vector<float> &values = swr ? d.swrCursors : d.qCursors;
        if (values.size() > kMaxDesignCursors)
            return msg::tooManyCursors(swr, values.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            if (!std::isfinite(values[i]))
                return msg::at(msg::cursorName(swr, i), msg::notFinite());
    }
    if (d.curves.size() > kMaxDesignCurves)
        return msg::tooManyCurves(d.curves.size());
    for (std::size_t i = 0; i < d.curves.size(); ++i) {
        // An enum class variable can hold a number that none of its names has, so the kind is
        // checked as an int. The test relies on R being the first and Swr the last name; a kind
        // added after Swr would be refused until this line changes.
        const int kind = int(d.curves[i].kind);
        if (kind < int(CurveKind::R) || kind > int(CurveKind::Swr))
            return msg::at(msg::curveName(i), msg::badCurveKind(std::to_string(kind)));
        if (!finite(d.curves[i].through))
            return msg::at(msg::curveName(i), msg::notFinite());
    }
    // The point count goes along because the measurement's markers are indices into the design's
    // points.
    if (d.measurement)
        if (std::string problem = measurementProblem(*d.measurement, d.points.size());
            !problem.empty())
            return msg::at(msg::measurementName(), problem);
    // Runs last, when the numbers are known to be finite, so a structural problem is reported
    // before a value out of range.
    return rangeProblem(d);
}

} // namespace formats
