// The impedance and admittance grids: for each grid value a circle and the
// two arcs of plus and minus that value, then the heavy rim and the real
// axis.
#include "chart/grid.h"

#include "chart/chartsurface.h"
#include "chart/sweeps.h"
#include "kernel/appstate.h"

namespace chart {
namespace {

// The grid values are normalised: the grid is drawn against a Zo of 1 + j0.
constexpr CurveBasis kNormalised(rf::Complex{1.0, 0.0});

void drawRimAndAxis(ChartSurface &surface, PaletteIndex colour)
{
    surface.drawWidth = 3;
    surface.circle(0.0f, 0.0f, 1.0f, colour);
    surface.drawWidth = 1;
    surface.line(-1.0f, 0.0f, 1.0f, 0.0f, colour);
}

} // namespace

void drawImpedanceGrid(ChartSurface &surface, const AppState &state, PaletteIndex colour)
{
    for (const double x : state.gridValues) {
        surface.circle(surfaceUnit(x / (x + 1.0)), 0.0f, surfaceUnit(1.0 / (x + 1.0)), colour);
        for (const double reactance : {x, -x}) {
            sweepR(surface, kNormalised, 0.0, 1.0, reactance, 20, colour);
            sweepR(surface, kNormalised, 1.0, 4.0, reactance, 10, colour);
            sweepR(surface, kNormalised, 4.0, 10.0, reactance, 10, colour);
            sweepR(surface, kNormalised, 10.0, 100.0, reactance, 10, colour);
        }
    }
    drawRimAndAxis(surface, colour);
}

void drawAdmittanceGrid(ChartSurface &surface, const AppState &state, PaletteIndex colour)
{
    for (const double x : state.gridValues) {
        surface.circle(surfaceUnit(-x / (x + 1.0)), 0.0f, surfaceUnit(1.0 / (x + 1.0)), colour);
        for (const double susceptance : {x, -x}) {
            // The conductance starts just off 0, where 1 / (0 + jb) is pure reactance.
            sweepG(surface, kNormalised, 0.01, 1.0, susceptance, 20, colour);
            sweepG(surface, kNormalised, 1.0, 4.0, susceptance, 10, colour);
            sweepG(surface, kNormalised, 4.0, 10.0, susceptance, 10, colour);
            sweepG(surface, kNormalised, 10.0, 100.0, susceptance, 10, colour);
        }
    }
    drawRimAndAxis(surface, colour);
}

bool drawChartOfType(ChartSurface &surface, AppState &state, ChartType type)
{
    switch (type) {
    case ChartType::Impedance:
        drawAdmittanceGrid(surface, state, kWhite);
        drawImpedanceGrid(surface, state, kGreen);
        break;
    case ChartType::Admittance:
        drawImpedanceGrid(surface, state, kWhite);
        drawAdmittanceGrid(surface, state, kDarkYellow);
        break;
    case ChartType::Immittance:
        drawAdmittanceGrid(surface, state, kDarkYellow);
        drawImpedanceGrid(surface, state, kGreen);
        break;
    default:
        return false;
    }
    state.chartType = type;
    return true;
}

} // namespace chart
