// SWR cursors and Q lines: reference curves laid over the chart independently
// of any point, and the two short lists of their values. The values are
// entered and drawn in double precision and kept in single precision, as the
// state record holds them.
#pragma once

#include "chart/palette.h"
#include "kernel/appstate.h"

#include <QString>

#include <optional>

class ChartSurface;

namespace chart {

using ::CursorKind;

inline constexpr int kCursorSlots = 16;

// The circle about the centre on which every impedance has this SWR.
void drawSwrCircle(ChartSurface &surface, double swr, PaletteIndex colour);
// X = +qR and X = -qR from the short-circuit point towards the open circuit,
// 6 x 90 steps each, with the Zo of this moment.
void drawQLine(ChartSurface &surface, const AppState &state, double q, PaletteIndex colour);
// Every stored SWR cursor again, in list order.
void drawSwrCursors(ChartSurface &surface, const AppState &state);
// Every stored Q line again, in list order, with the Zo of this moment.
void drawQLines(ChartSurface &surface, const AppState &state);

// A decimal number with blanks around it allowed; no prefix letters. Text
// that is not such a number, or is not finite, gives nothing.
std::optional<double> readCursorValue(const QString &text);
// The shortest decimal form that reads back as this single-precision value.
QString cursorValueText(float value);

int cursorCount(const AppState &state, CursorKind kind);
float cursorValue(const AppState &state, CursorKind kind, int index);
// Whether single precision holds the value as a finite number.
bool fitsCursorList(double value);
// Appends the value rounded to single precision; false, and nothing stored,
// when the list already holds kCursorSlots values or the value does not fit.
bool storeCursor(AppState &state, CursorKind kind, double value);
// Removes entry `index`, the later ones moving down in order.
void removeCursor(AppState &state, CursorKind kind, int index);

} // namespace chart
