#include "chart/setswr.h"

#include "app/appstate.h"
#include "app/platform.h"
#include "app/secondarywindow.h"
#include "app/twips.h"
#include "app/workbench.h"
#include "chart/cursors.h"
#include "points/panelframe.h"
#include "rotation/pairwindow.h"
#include "rotation/scales.h"

#include <QEvent>
#include <QFocusEvent>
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

SetSwrWindow::SetSwrWindow(Workbench &bench)
    : QDialog(&bench.window, kSecondaryWindowFlags), bench_(bench)
{
    setObjectName(u"SetSWR"_s);
    setModal(true);
    const double dpi = twips::logicalDpi(&bench.window);
    setFixedSize(twips::toPixels(3330, dpi), twips::toPixels(1425, dpi));

    title_ = panels::label(this, u"SWRValueTitle"_s, u"SWR value"_s, true);
    twips::place(title_, 120, 120, 1215, 255);

    box_ = new QLineEdit(u"Text1"_s, this);
    box_->setObjectName(u"SWRValue"_s);
    box_->setFont(panels::systemFont());
    twips::place(box_, 1440, 120, 1335, 495);
    box_->installEventFilter(this);

    bar_ = new QScrollBar(Qt::Vertical, this);
    bar_->setObjectName(u"VScroll1"_s);
    // A click on the bar is the user leaving the box, as with any control.
    bar_->setFocusPolicy(Qt::StrongFocus);
    twips::place(bar_, 2760, 120, 255, 495);

    const auto button = [this](const QString &name, const QString &caption, int left) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Enter presses the window's default, never just the focused button.
        b->setAutoDefault(false);
        twips::place(b, left, 840, 975, 375);
        return b;
    };
    set_ = button(u"Command1"_s, u"Set"_s, 600);
    exit_ = button(u"Command2"_s, u"Exit"_s, 1800);
    set_->setDefault(true);
    setTabOrder(box_, bar_);
    setTabOrder(bar_, set_);
    setTabOrder(set_, exit_);

    // Load.
    if (cursorKindOf(bench_.state) == CursorKind::Q) {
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

void SetSwrWindow::lostFocus()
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
    if (rotation::clamp(v, kMaxPosition, kMinPosition, bench_.platform))
        box_->setText(cursorValueText(float(v / 10.0)));
    bar_->setValue(int(rotation::roundHalfEven(v)));
}

void SetSwrWindow::onSet()
{
    if (closing_)
        return;
    AppState &state = bench_.state;
    const BusyScope busy(bench_.shell);
    const CursorKind kind = cursorKindOf(state);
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

void SetSwrWindow::reject()
{
    if (closing_)
        return;
    closing_ = true;
    QDialog::reject();
}

bool SetSwrWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == box_ && event->type() == QEvent::FocusOut && !closing_ && isVisible()) {
        // Another window taking the activation is not the user leaving the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            lostFocus();
    }
    return QDialog::eventFilter(watched, event);
}

void SetSwrWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const QRect main = bench_.window.frameGeometry();
    const QRect own = frameGeometry();
    move(main.right() - own.width() + 1, main.bottom() - own.height() + 1);
    box_->setFocus(Qt::OtherFocusReason);
}

} // namespace chart
