/*
 * Lists the stored values of one cursor kind and, on Erase, takes the chosen one off the chart,
 * out of the list box and out of the state. List rows and state indexes run in step from loading
 * onwards, so a row serves directly as the index. The state's cursorKind must therefore stay the
 * same while the window is open.
 */
#include "chart/eraseswr.h"

#include "chart/chartbench.h"
#include "chart/cursors.h"
#include "kernel/appstate.h"
#include "kernel/panelframe.h"
#include "kernel/platform.h"
#include "kernel/twips.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace chart {

EraseSwrWindow::EraseSwrWindow(ChartBench &bench)
    : CornerWindow(bench.window, u"EraseSWR"_s, 3345, 2625), bench_(bench)
{
    QLabel *label = panels::label(this, u"Erase"_s, u"Select erasing carsor"_s, true);
    twips::place(label, 120, 120, 3075, 255);

    list_ = new QListWidget(this);
    list_->setObjectName(u"SWRCircleList"_s);
    list_->setFont(panels::systemFont());
    twips::place(list_, 600, 480, 2295, 1380);

    // No default: Enter presses the focused button only; Esc is Exit.
    erase_ = addButton(u"Command1"_s, u"Erase"_s, 600, 2040);
    exit_ = addButton(u"Command2"_s, u"Exit"_s, 1800, 2040);
    setTabOrder(list_, erase_);
    setTabOrder(erase_, exit_);
    setStartFocus(list_);

    // Load.
    const CursorKind kind = bench_.state.cursorKind;
    setWindowTitle(kind == CursorKind::Q ? u"Erase Q Circle"_s : u"Erase SWR Circle"_s);
    for (int i = 0; i < cursorCount(bench_.state, kind); ++i)
        list_->addItem(cursorValueText(cursorValue(bench_.state, kind, i)));

    // Choosing an entry moves to Erase, so that Enter erases it.
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        // Clearing the selection raises this signal too, and must not move the focus.
        if (!list_->selectedItems().isEmpty())
            erase_->setFocus(Qt::OtherFocusReason);
    });
    connect(erase_, &QPushButton::clicked, this, &EraseSwrWindow::onErase);
    connect(exit_, &QPushButton::clicked, this, &EraseSwrWindow::reject);
}

void EraseSwrWindow::onErase()
{
    const QList<QListWidgetItem *> selected = list_->selectedItems();
    if (selected.isEmpty()) {
        bench_.platform.beep();
        return;
    }
    AppState &state = bench_.state;
    const CursorKind kind = state.cursorKind;
    const int row = list_->row(selected.front());
    const int lastBefore = cursorCount(state, kind) - 1;
    if (row < 0 || row > lastBefore)
        return;
    // The value has to be read and its curve painted over before removeCursor() moves the later
    // entries down.
    const float value = cursorValue(state, kind, row);
    if (kind == CursorKind::Q)
        drawQLine(bench_.surface, state, value, kWhite);
    else
        drawSwrCircle(bench_.surface, value, kWhite);
    // takeItem() hands ownership to the caller, hence the delete. The pointer in `selected` is
    // dangling from here on; only `row` may still be used.
    delete list_->takeItem(row);
    removeCursor(state, kind, row);
    // The new last entry is chosen next.
    list_->clearSelection();
    // With three entries lastBefore is 2, so row 1 is chosen. That selection puts the focus back
    // on Erase, and pressing Enter repeatedly empties the list from its end.
    if (lastBefore - 1 >= 0)
        list_->setCurrentRow(lastBefore - 1);
    if (cursorCount(state, kind) == 0)
        accept();
}

} // namespace chart
