// The names and number forms of a design document, shared by its reader and
// writer.
//
// Version 1 is one JSON object:
//   "format": "tarquil-design", "version": 1,
//   "frequencyHz": number, "zo": [re, im], "chartType": 0 | 1 | 2,
//   "points": [ { "gamma": [re, im], "kind": 0..4, "parent": index or -1,
//                 "opCode": two characters, "label": text,
//                 and at most one of "impedance": [R, X] or "admittance": [G, B] } ],
//   "activePoint": index or -1 when there are no points,
//   "swrCursors": [numbers], "qCursors": [numbers],
//   "curves" (may be left out): [ { "kind": "R" | "G" | "X" | "B" | "SWR",
//                                   "through": [re, im] } ],
//   "measurement" (may be left out): { "name": text, "ports": 1 | 2, "port": 0 | 1,
//       "references": [ohms per port], "frequencies": [Hz],
//       "s": [re, im, re, im, ...] ports * ports pairs per frequency, row by row,
//       "markers" (may be left out): [indices of the points placed from it,
//                                     ascending] }.
// Every field of an object must be known and every one that may not be left
// out must be there.
//
// Numbers are JSON numbers, which Qt writes in their shortest form that
// reads back to the same double. Qt reads -0 and -0.0 as 0, so negative zero
// is written as the text "-0", which every number field accepts.
#pragma once

#include "rf/complex.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QLatin1String>

#include <optional>

namespace formats::designjson {

inline constexpr QLatin1String kFormatName("tarquil-design");
inline constexpr int kVersion = 1;

namespace key {
inline constexpr QLatin1String format("format");
inline constexpr QLatin1String version("version");
inline constexpr QLatin1String frequencyHz("frequencyHz");
inline constexpr QLatin1String zo("zo");
inline constexpr QLatin1String chartType("chartType");
inline constexpr QLatin1String points("points");
inline constexpr QLatin1String activePoint("activePoint");
inline constexpr QLatin1String swrCursors("swrCursors");
inline constexpr QLatin1String qCursors("qCursors");
inline constexpr QLatin1String curves("curves");
inline constexpr QLatin1String measurement("measurement");

inline constexpr QLatin1String gamma("gamma");
inline constexpr QLatin1String kind("kind");
inline constexpr QLatin1String parent("parent");
inline constexpr QLatin1String opCode("opCode");
inline constexpr QLatin1String label("label");
inline constexpr QLatin1String impedance("impedance");
inline constexpr QLatin1String admittance("admittance");

inline constexpr QLatin1String through("through");

inline constexpr QLatin1String name("name");
inline constexpr QLatin1String ports("ports");
inline constexpr QLatin1String port("port");
inline constexpr QLatin1String references("references");
inline constexpr QLatin1String frequencies("frequencies");
inline constexpr QLatin1String s("s");
inline constexpr QLatin1String markers("markers");
} // namespace key

// The names of the curve kinds, in the order of CurveKind.
inline constexpr QLatin1String kCurveNames[] = {QLatin1String("R"), QLatin1String("G"),
                                                QLatin1String("X"), QLatin1String("B"),
                                                QLatin1String("SWR")};

QJsonValue numberValue(double value);
// A float as the shortest decimal that reads back to it through a double,
// so a cursor set as 2.3 is written 2.3 rather than 2.299999952316284.
QJsonValue floatValue(float value);
QJsonArray pairValue(rf::Complex value);

// A JSON number or the text "-0"; nothing for anything else.
std::optional<double> numberOf(const QJsonValue &value);

} // namespace formats::designjson
