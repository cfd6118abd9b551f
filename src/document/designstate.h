// The design as the state record holds it and as a file holds it: the
// mapping between AppState and formats::Design both ways, the program's own
// checks of a design read from a file, and the constant curves a design
// keeps, which the state record does not.
#pragma once

#include "chart/constantcircles.h"
#include "formats/design.h"
#include "formats/designreader.h"
#include "kernel/appstate.h"

#include <optional>
#include <vector>

namespace document {

// The fields of AppState a design consists of, copied whole so that an
// undone step puts back every bit (labels longer than their field included).
struct DesignFields
{
    PointList points{};
    std::int16_t lastPoint = -1;
    std::int16_t activePoint = -1;
    rf::Complex zo;
    double frequencyHz = 0.0;
    ChartType chartType = ChartType::Impedance;
    std::array<rf::Complex, 5> rotationCells{};
    std::array<float, 16> swrCursors{};
    std::int16_t lastSwrCursor = -1;
    std::array<float, 16> qCursors{};
    std::int16_t lastQCursor = -1;
};

DesignFields fieldsOf(const AppState &state);
void putFields(AppState &state, const DesignFields &fields);

// The design of the state with `curves`, the constant curves on the chart.
formats::Design designOf(const AppState &state, const std::vector<formats::DesignCurve> &curves);
// Stores a design that the reader accepted into the state: the points,
// conditions, chart type and cursors; the rotation cells are emptied.
void putDesign(AppState &state, const formats::Design &design);

// The checks of typing, for the reader: a frequency above 0 and a usable Zo;
// a point that reads back finite in every notation and whose exact value
// gives its reflection coefficient; an SWR of at least 1 and a Q the list
// can hold.
formats::DesignChecks designChecks();

// The constant curve of a kind, in the chart's terms, and the value it
// keeps when it passes through `through` against `zo`.
chart::ConstantCurve chartCurve(formats::CurveKind kind);
double curveValue(formats::CurveKind kind, rf::Complex through, rf::Complex zo);

// The curves left on the chart after one more is drawn (appended) or
// erased (the last one of its kind keeping the same value is taken off;
// an erase of a curve not listed leaves the list as it was).
void drawCurve(std::vector<formats::DesignCurve> &curves, formats::DesignCurve curve);
void eraseCurve(std::vector<formats::DesignCurve> &curves, formats::DesignCurve curve,
                rf::Complex zo);

} // namespace document
