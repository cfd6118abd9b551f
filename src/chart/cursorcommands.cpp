#include "chart/cursorcommands.h"

#include "app/appstate.h"
#include "app/platform.h"
#include "app/workbench.h"
#include "chart/eraseswr.h"
#include "chart/setswr.h"

#include <QAction>

namespace chart {

void drawCursorCommand(Workbench &bench, CursorKind kind, QAction &eraseItem)
{
    bench.state.cursorKind = cursorKindCode(kind);
    SetSwrWindow window(bench);
    bench.platform.runModal(window);
    if (cursorCount(bench.state, kind) > 0)
        eraseItem.setEnabled(true);
}

void eraseCursorCommand(Workbench &bench, CursorKind kind, QAction &eraseItem)
{
    bench.state.cursorKind = cursorKindCode(kind);
    EraseSwrWindow window(bench);
    bench.platform.runModal(window);
    if (cursorCount(bench.state, kind) == 0)
        eraseItem.setEnabled(false);
}

void redrawSwrCursors(Workbench &bench)
{
    if (cursorCount(bench.state, CursorKind::Swr) == 0)
        return;
    const BusyScope busy(bench.shell);
    drawSwrCursors(bench.surface, bench.state);
}

} // namespace chart
