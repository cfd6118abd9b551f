// The texts of the match window, all in one place: its captions and
// messages, and how a solution's elements and figures are written in the
// table ("L 38.985 nH → 39 nH", "line 50 Ω, 0.11234 λ", "series + shunt").
#pragma once

#include "network/bandedges.h"
#include "network/match.h"

#include <QString>
#include <QStringList>

namespace match {

namespace text {
inline constexpr const char16_t *kCommand = u"Match to Zo...";
inline constexpr const char16_t *kTitle = u"Match to Zo";
inline constexpr const char16_t *kStart = u"Starting position";
inline constexpr const char16_t *kSeries = u"Round to";
inline constexpr const char16_t *kApply = u"Apply";
inline constexpr const char16_t *kCancel = u"Cancel";
} // namespace text

// The table's column captions, in order.
QStringList columnCaptions();

// "To 50 Ω at 2.4 GHz"; for a complex Zo "To 50 Ω, the real part of Zo
// (50 +j10 Ω): an L-network of lossless parts ends on a resistance".
QString targetText(const network::MatchResult &result, rf::Complex zo, double hz);

// What the window shows instead of solutions: "Already matched ...",
// "No passive L-network ..."; empty while solved.
QString statusText(const network::MatchResult &result);

// A value with its prefix and unit, 5 significant digits: "38.985 nH".
QString partText(double value, const QString &unit);

// "L 38.985 nH", "C 922.77 fF", "line 50 Ω, 0.11234 λ"; with the rounded
// value beside where it differs: "L 38.985 nH → 39 nH".
QString elementText(const network::MatchElement &element, double hz, bool rounded);

// The elements' places from the load outwards: "series + shunt",
// "shunt + series", "line + series", "line + shunt", "series", ...
QString topologyText(const network::MatchSolution &solution);

// The figures of the network reached: "1.083"; "34.2 dB" (return loss;
// "> 100 dB" for a match closer than that).
QString swrText(double swr);
QString returnLossText(double db);

// The band column: "18.2 %"; "0 – 5.2 GHz", "1.2 GHz –" with one edge
// beyond the search; "no edge" where the whole search met it; "not met".
QString bandCellText(const network::BandEdges &edges);

// Below the table, for the chosen row: the point reached, its SWR and
// return loss, and the band ("SWR ≤ 2: 2.1 GHz – 2.7 GHz, 25 %").
QString reachedText(const network::Sample &reached, const network::BandEdges &edges);

} // namespace match
