// The Smith chart grids and the three chart types that combine them. A grid
// is erased by drawing it again in white, so switching the chart type never
// clears the surface.
#pragma once

#include "chart/palette.h"

class ChartSurface;
struct AppState;
enum class ChartType : std::int16_t;

namespace chart {

// Circles, arcs, rim and real axis from state.gridValues, drawn against a
// Zo of 1 + j0 (the grid values are normalised), whatever state.zo is.
void drawImpedanceGrid(ChartSurface &surface, const AppState &state, PaletteIndex colour);
void drawAdmittanceGrid(ChartSurface &surface, const AppState &state, PaletteIndex colour);

// Draws the other grid over (white, or dark yellow under the immittance
// chart), then the wanted grid, and records the type in state.chartType.
// A type outside 0..2 draws nothing, changes nothing and gives false.
bool drawChartOfType(ChartSurface &surface, AppState &state, ChartType type);

} // namespace chart
