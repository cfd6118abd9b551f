// The start values of the state record: the defaults of the fields the
// settings file stores, and the program's constants.
#include "kernel/appstate.h"

void setDefaults(AppState &state)
{
    state.windowLeft = 0;
    state.windowTop = 0;
    state.windowWidth = 9000;
    state.windowHeight = 6300;
    state.chartType = ChartType::Impedance;
    // Fifteen threes, as the file has always held it: not the double nearest
    // to one third.
    state.gridValues = {0.333333333333333, 1, 3};
    state.zo = {50, 0};
    state.frequencyHz = 1000000000;
}

void setConstants(AppState &state)
{
    // Not the nearest double to pi: element and line formulas depend on this
    // exact value, and the angle factors must carry the same error.
    state.piValue = 3.14159265354;
    state.degToRad = state.piValue / 180;
    state.radToDeg = 180 / state.piValue;
}
