#include "chart/setswr.h"

#include "chart/chartbench.h"
#include "chart/cursors.h"
#include "kernel/appstate.h"
#include "kernel/panelframe.h"
#include "kernel/platform.h"
#include "kernel/scalecheck.h"
#include "kernel/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace chart {

namespace {

constexpr int kMinPosition = 10;
constexpr int kMaxPosition = 1000;

} // namespace

QString scrollPositionText(int position)
{
    return cursorValueText(float(position / 10.0));
}

SetSwrWindow::SetSwrWindow(ChartBench &bench)
    : CornerWindow(bench.window, u"SetSWR"_s, 3330, 1425), bench_(bench)
{
    title_ = panels::label(this, u"SWRValueTitle"_s, u"SWR value"_s, true);
    twips::place(title_, 120, 120, 1215, 255);

    box_ = new QLineEdit(u"Text1"_s, this);
    box_->setObjectName(u"SWRValue"_s);
    box_->setFont(panels::systemFont());
    twips::place(box_, 1440, 120, 1335, 495);
    watchBox(box_);
    bar_ = addBar(u"VScroll1"_s, 2760, 120, 255, 495);

    set_ = addButton(u"Command1"_s, u"Set"_s, 600, 840);
    exit_ = addButton(u"Command2"_s, u"Exit"_s, 1800, 840);
    makeDefault(set_);
    setTabOrder(box_, set_);
    setTabOrder(set_, exit_);
    setStartFocus(box_);

    // Load.
    if (bench_.state.cursorKind == CursorKind::Q) {
        setWindowTitle(u"Constant Q factor line"_s);
        title_->setText(u"Q factor"_s);
    } else {
        setWindowTitle(u"Constant SWR circle"_s);
        title_->setText(u"SWR value"_s);
    }
    box_->setText(u"1"_s);
    bar_->setRange(kMinPosition, kMaxPosition);
    bar_->setValue(kMinPosition);
    bar_->setPageStep(10);
    bar_->setSingleStep(1);

    // A change made by the program runs this too, but only a real change.
    connect(bar_, &QScrollBar::valueChanged, this, &SetSwrWindow::scrollChanged);
    connect(set_, &QPushButton::clicked, this, &SetSwrWindow::onSet);
    connect(exit_, &QPushButton::clicked, this, &SetSwrWindow::reject);
}

void SetSwrWindow::scrollChanged(int position)
{
    box_->setText(scrollPositionText(position));
}

void SetSwrWindow::boxLeft(QLineEdit *)
{
    const std::optional<double> typed = readCursorValue(box_->text());
    if (!typed) {
        // Not a number: nothing reaches the bar, and the box shows again the
        // value the bar stands for, so a later Set draws that.
        bench_.platform.beep();
        box_->setText(scrollPositionText(bar_->value()));
        return;
    }
    double v = *typed * 10.0;
    if (scales::clamp(v, kMaxPosition, kMinPosition, bench_.platform))
        box_->setText(cursorValueText(float(v / 10.0)));
    bar_->setValue(int(scales::roundHalfEven(v)));
}

void SetSwrWindow::onSet()
{
    if (closing())
        return;
    AppState &state = bench_.state;
    const BusyScope busy(bench_.shell);
    const CursorKind kind = state.cursorKind;
    // Set takes the text without the range check of leaving the box. What
    // cannot be drawn or kept is refused: text that is no number, an SWR
    // below 1 (a negative or undefined radius), a value single precision
    // cannot hold, and a seventeenth value.
    const std::optional<double> value = readCursorValue(box_->text());
    if (!value || (kind == CursorKind::Swr && *value < 1.0) || !fitsCursorList(*value) ||
        cursorCount(state, kind) >= kCursorSlots) {
        bench_.platform.beep();
        return;
    }
    if (kind == CursorKind::Q)
        drawQLine(bench_.surface, state, *value, kQLineColour);
    else
        drawSwrCircle(bench_.surface, *value, kSwrCursorColour);
    storeCursor(state, kind, *value);
}

} // namespace chart
