#include "chart/cursorcommands.h"

#include "chart/chartbench.h"
#include "chart/eraseswr.h"
#include "chart/setswr.h"
#include "kernel/appstate.h"
#include "kernel/platform.h"

#include <QAction>

namespace chart {

void drawCursorCommand(ChartBench &bench, CursorKind kind, QAction &eraseItem)
{
    // A menu click leaves the focus in a box being typed into: commit it
    // first, as every other command does, so the curve takes that Zo.
    bench.shell.rereadConditions();
    bench.state.cursorKind = kind;
    SetSwrWindow window(bench);
    bench.platform.runModal(window);
    if (cursorCount(bench.state, kind) > 0)
        eraseItem.setEnabled(true);
}

void eraseCursorCommand(ChartBench &bench, CursorKind kind, QAction &eraseItem)
{
    bench.shell.rereadConditions();
    bench.state.cursorKind = kind;
    EraseSwrWindow window(bench);
    bench.platform.runModal(window);
    if (cursorCount(bench.state, kind) == 0)
        eraseItem.setEnabled(false);
}

void redrawCursors(ChartBench &bench)
{
    if (cursorCount(bench.state, CursorKind::Swr) + cursorCount(bench.state, CursorKind::Q) == 0)
        return;
    const BusyScope busy(bench.shell);
    drawSwrCursors(bench.surface, bench.state);
    drawQLines(bench.surface, bench.state);
}

} // namespace chart
