// The menu commands of the SWR and Q cursors, and the part of the full
// redraw that brings the SWR cursors back.
#pragma once

#include "chart/cursors.h"

struct ChartBench;
class QAction;

namespace chart {

// Opens the entry window for the kind; afterwards the kind's Erase item
// `eraseItem` is enabled when its list holds a value.
void drawCursorCommand(ChartBench &bench, CursorKind kind, QAction &eraseItem);
// Opens the erase window for the kind; afterwards `eraseItem` is disabled
// when its list is empty.
void eraseCursorCommand(ChartBench &bench, CursorKind kind, QAction &eraseItem);

// Every stored SWR cursor and Q line drawn again, under the hourglass: the
// last step of every full rebuild, so what the lists hold is what the chart
// shows and erasing one takes away a curve that is there.
void redrawCursors(ChartBench &bench);

} // namespace chart
