/*
 * Writes the match window's figures as text, holding no state between calls. An element's text
 * joins its kind and its value, with unit and prefix chosen on the way; matchRows collects these
 * for the table, while the window asks for captions, target and status itself. Numbers are cut to
 * a fixed count of significant digits for display only.
 */
#include "match/matchtexts.h"

#include "network/numbertext.h"
#include "rf/conversions.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace match {

namespace {

QString ohmsText(rf::Complex z)
{
    // A part below the other's last shown digit is rounding noise: a match
    // reaches 50 +j0, not 50 +j0.0000000000000032526.
    const double magnitude = std::hypot(z.re, z.im);
    // Both parts are measured against the magnitude taken before either is changed. At 50 Ω the
    // threshold is 5e-8 Ω, so a reactance of -3e-15 becomes 0 and reads +j0, not -j0. For 0 + j0
    // neither test holds and nothing changes.
    if (std::fabs(z.re) < 1e-9 * magnitude)
        z.re = 0.0;
    if (std::fabs(z.im) < 1e-9 * magnitude)
        z.im = 0.0;
    const QString sign = z.im < 0.0 ? u" -j"_s : u" +j"_s;
    return network::significantText(z.re, 5) + sign + network::significantText(std::fabs(z.im), 5) +
           u" Ω"_s;
}

QString kindText(const network::Element &e)
{
    switch (e.kind) {
    case network::ElementKind::SeriesL:
    case network::ElementKind::ParallelL:
        return u"L"_s;
    case network::ElementKind::SeriesC:
    case network::ElementKind::ParallelC:
        return u"C"_s;
    // Whatever is not an L or a C is written as a line, here and in valueText, so a new element
    // kind needs a case in both.
    default:
        break;
    }
    return u"line"_s;
}

QString valueText(const network::Element &e, double hz)
{
    switch (e.kind) {
    case network::ElementKind::SeriesL:
    case network::ElementKind::ParallelL:
        return partText(e.value, u"H"_s);
    case network::ElementKind::SeriesC:
    case network::ElementKind::ParallelC:
        return partText(e.value, u"F"_s);
    default:
        break;
    }
    // For a line, value is a length, divided here by the wavelength at hz, and the real part of
    // complexValue is written in ohms.
    return network::significantText(e.complexValue.re, 5) + u" Ω, "_s +
           network::significantText(e.value / rf::wavelengthOf(hz), 5) + u" λ"_s;
}

} // namespace

QStringList columnCaptions()
{
    // The window takes its column count from this list and fills cells by position, so a change
    // here must be matched by the texts array in MatchWindow::solve.
    return {u"Network"_s, u"Element 1"_s,   u"Element 2"_s,
            u"SWR"_s,     u"Return loss"_s, u"SWR ≤ 2 band"_s};
}

QString targetText(const network::MatchResult &result, rf::Complex zo, double hz)
{
    const QString target = network::significantText(result.targetOhms, 5) + u" Ω"_s;
    if (!result.zoIsComplex)
        return u"To "_s + target + u" at "_s + network::frequencyText(hz);
    return u"To "_s + target + u" at "_s + network::frequencyText(hz) +
           u", the real part of Zo ("_s + ohmsText(zo) +
           u"): an L-network of lossless parts ends on a resistance"_s;
}

QString statusText(const network::MatchResult &result)
{
    switch (result.status) {
    case network::MatchStatus::AlreadyMatched:
        return u"Already matched: the start point is at the centre of the chart."_s;
    case network::MatchStatus::NoPassiveNetwork:
        return u"No passive L-network: the start point's resistance is 0 or below."_s;
    case network::MatchStatus::Solved:
        break;
    }
    return QString();
}

QString partText(double value, const QString &unit)
{
    static constexpr std::array<const char16_t *, 9> kPrefixes = {u"f", u"p", u"n", u"µ", u"m",
                                                                  u"",  u"k", u"M", u"G"};
    // Zero and non-finite values have no usable logarithm to pick a prefix from, so they are
    // written with the bare unit.
    if (!std::isfinite(value) || value == 0.0)
        return network::significantText(value, 5) + u" "_s + unit;
    // The prefix of the value as rounded, so 999.996 n reads 1 µ.
    const double shown = network::significantText(value, 5).toDouble();
    // The group counts thousands: 3.8985e-8 has a logarithm of about -7.41, a third of that is
    // -2.47, and the floor -3 selects n, giving 38.985 n.
    int group = int(std::floor(std::log10(std::fabs(shown)) / 3.0));
    // Holds the group to the table, f at index 0 to G at index 8; a value beyond either end keeps
    // the last prefix, so 1e-18 is scaled to 0.001 f.
    group = std::clamp(group, -5, 3);
    const double scaled = value / std::pow(10.0, 3 * group);
    return network::significantText(scaled, 5) + u" "_s +
           QString::fromUtf16(kPrefixes[std::size_t(group + 5)]) + unit;
}

QString elementText(const network::MatchElement &element, double hz, bool rounded)
{
    QString out = kindText(element.exact) + u" "_s + valueText(element.exact, hz);
    // The exact comparison leaves out the arrow when rounding did not change the value.
    if (rounded && element.rounded.value != element.exact.value)
        out += u" → "_s + valueText(element.rounded, hz);
    return out;
}

QString topologyText(const network::MatchSolution &solution)
{
    QStringList places;
    for (const network::MatchElement &e : solution.elements) {
        // Lines are sorted out first, so isParallel decides only between shunt and series for the
        // other kinds.
        if (e.exact.kind == network::ElementKind::Line)
            places << u"line"_s;
        else
            places << (network::isParallel(e.exact.kind) ? u"shunt"_s : u"series"_s);
    }
    return places.join(u" + "_s);
}

QString swrText(double swr)
{
    return network::significantText(swr, 4);
}

QString returnLossText(double db)
{
    // Also catches the infinite return loss of a perfect match; exactly 100 is still written as a
    // number.
    if (db > 100.0)
        return u"> 100 dB"_s;
    return network::significantText(db, 3) + u" dB"_s;
}

QString bandCellText(const network::BandEdges &e)
{
    using Centre = network::BandEdges::Centre;
    if (e.centre != Centre::Met)
        return u"not met"_s;
    // The cases go from most to least known: a fraction of 0.182 gives 18.2 %, then a single edge
    // gives a range open on one side, and no edge at all comes last.
    if (const std::optional<double> fraction = e.fractionalBandwidth())
        return network::significantText(*fraction * 100.0, 3) + u" %"_s;
    // With only an upper edge the band reaches down to the search's lower limit, which is written
    // as its start.
    if (e.upperHz)
        return network::frequencyText(e.lowLimitHz) + u" – "_s + network::frequencyText(*e.upperHz);
    if (e.lowerHz)
        return network::frequencyText(*e.lowerHz) + u" –"_s;
    return u"no edge"_s;
}

QString reachedText(const network::Sample &reached, const network::BandEdges &edges)
{
    // An invalid sample has no figures to show, so the band line is dropped with them.
    if (!reached.valid)
        return QString();
    return u"Reaches "_s + ohmsText(reached.impedance) + u", SWR "_s + swrText(reached.swr) +
           u", return loss "_s + returnLossText(reached.returnLossDb) + u"\n"_s +
           network::bandEdgesText(edges);
}

} // namespace match
