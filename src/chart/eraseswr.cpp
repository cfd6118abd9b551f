#include "chart/eraseswr.h"

#include "app/appstate.h"
#include "app/platform.h"
#include "app/secondarywindow.h"
#include "app/twips.h"
#include "app/workbench.h"
#include "chart/cursors.h"
#include "points/panelframe.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace chart {

EraseSwrWindow::EraseSwrWindow(Workbench &bench)
    : QDialog(&bench.window, kSecondaryWindowFlags), bench_(bench)
{
    setObjectName(u"EraseSWR"_s);
    setModal(true);
    const double dpi = twips::logicalDpi(&bench.window);
    setFixedSize(twips::toPixels(3345, dpi), twips::toPixels(2625, dpi));

    QLabel *label = panels::label(this, u"Erase"_s, u"Select erasing carsor"_s, true);
    twips::place(label, 120, 120, 3075, 255);

    list_ = new QListWidget(this);
    list_->setObjectName(u"SWRCircleList"_s);
    list_->setFont(panels::systemFont());
    twips::place(list_, 600, 480, 2295, 1380);

    erase_ = new QPushButton(u"Erase"_s, this);
    erase_->setObjectName(u"Command1"_s);
    twips::place(erase_, 600, 2040, 975, 375);
    exit_ = new QPushButton(u"Exit"_s, this);
    exit_->setObjectName(u"Command2"_s);
    twips::place(exit_, 1800, 2040, 975, 375);
    // Enter goes to the focused button only; Esc is Exit.
    erase_->setAutoDefault(true);
    exit_->setAutoDefault(true);
    setTabOrder(list_, erase_);
    setTabOrder(erase_, exit_);

    // Load.
    const CursorKind kind = cursorKindOf(bench_.state);
    setWindowTitle(kind == CursorKind::Q ? u"Erase Q Circle"_s : u"Erase SWR Circle"_s);
    for (int i = 0; i < cursorCount(bench_.state, kind); ++i)
        list_->addItem(cursorValueText(cursorValue(bench_.state, kind, i)));

    // Choosing an entry moves to Erase, so that Enter erases it.
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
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
    const CursorKind kind = cursorKindOf(state);
    const int row = list_->row(selected.front());
    const int lastBefore = cursorCount(state, kind) - 1;
    if (row < 0 || row > lastBefore)
        return;
    const float value = cursorValue(state, kind, row);
    if (kind == CursorKind::Q)
        drawQLine(bench_.surface, state, value, kWhite);
    else
        drawSwrCircle(bench_.surface, value, kWhite);
    delete list_->takeItem(row);
    removeCursor(state, kind, row);
    // The new last entry is chosen next.
    list_->clearSelection();
    if (lastBefore - 1 >= 0)
        list_->setCurrentRow(lastBefore - 1);
    if (cursorCount(state, kind) == 0)
        accept();
}

void EraseSwrWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const QRect main = bench_.window.frameGeometry();
    const QRect own = frameGeometry();
    move(main.right() - own.width() + 1, main.bottom() - own.height() + 1);
}

} // namespace chart
