// A whole design as one plain value: the operating conditions, the chart
// type, the points with their links and labels, the SWR cursors and Q lines,
// the constant curves drawn and an embedded measurement. It is what a design
// file holds and what the reader gives back; it knows nothing of AppState,
// which the layer above maps to and from it.
//
// Codes are kept as the program's own numbers (chart type 0 to 2, notation
// code 0 to 4, the two-character operation codes), so the mapping is a copy.
#pragma once

#include "rf/complex.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace formats {

inline constexpr std::size_t kMaxDesignPoints = 32;
inline constexpr qsizetype kMaxLabelLength = 50;     // UTF-16 units, as the point's label field
inline constexpr std::size_t kMaxDesignCursors = 16; // of each kind
inline constexpr std::size_t kMaxDesignCurves = 256;
inline constexpr qsizetype kMaxMeasurementName = 255;
inline constexpr qint64 kMaxDesignBytes = qint64(16) << 20;

// The value a point was computed in, kept beside its reflection coefficient
// so that R after a series element and G after a parallel one stay exact.
enum class ExactForm { Impedance, Admittance };

struct ExactValue
{
    ExactForm form = ExactForm::Impedance;
    rf::Complex value; // ohms or siemens
};

struct DesignPoint
{
    rf::Complex gamma; // against the design's Zo
    std::optional<ExactValue> exact;
    int kind = 0;                          // notation code 0 to 4
    int parent = -1;                       // an earlier point's index, or -1
    QString opCode = QStringLiteral("  "); // two blanks for a marker
    QString label;                         // the meaningful text, at most 50 units
};

enum class CursorKind { Swr, Q };

// A constant-R, -G, -X, -B or -SWR curve, drawn through a point of the chart.
enum class CurveKind { R, G, X, B, Swr };

struct DesignCurve
{
    CurveKind kind = CurveKind::R;
    rf::Complex through; // the reflection coefficient the curve passes through
};

// A measured network, embedded so the design opens on another machine.
// Plain vectors, in the measurement reader's layout: ports * ports values of
// S per frequency, row by row (S11 S12 S21 S22 for two ports).
struct DesignMeasurement
{
    QString name; // the file it was opened from, as shown to the user
    int ports = 1;
    int port = 0;                    // the port whose reflection is the load, counted from 0
    std::vector<double> frequencies; // Hz, increasing
    std::vector<rf::Complex> s;
    std::vector<double> references; // ohms, one per port
    // The points placed from it, ascending: across frequency their load is
    // the measured one.
    std::vector<int> markers;
};

struct Design
{
    double frequencyHz = 1e9;
    rf::Complex zo{50.0, 0.0};
    int chartType = 0; // 0 impedance, 1 admittance, 2 immittance
    std::vector<DesignPoint> points;
    int activePoint = -1;
    std::vector<float> swrCursors;
    std::vector<float> qCursors;
    std::vector<DesignCurve> curves;
    std::optional<DesignMeasurement> measurement;
};

// Whether two designs are the same document: every number bit for bit (so
// -0 and 0 differ), every text and code alike.
bool identical(const Design &a, const Design &b);

// Why the design could not be a file's content, or an empty text when it
// can: counts, codes, links, label lengths, finite numbers, a consistent
// measurement, and then the ranges a typed value keeps to (a frequency
// above 0, a real part of Zo above 0, SWR cursors of at least 1). The reader refuses what this refuses, and the writer writes
// nothing that it would refuse.
std::string designProblem(const Design &design);

} // namespace formats
