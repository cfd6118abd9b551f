#include "rotation/setrotate.h"

#include "app/appstate.h"
#include "app/fixedtext.h"
#include "app/platform.h"
#include "app/secondarywindow.h"
#include "app/twips.h"
#include "app/workbench.h"
#include "points/panelframe.h"
#include "rf/engineering.h"
#include "rotation/locus.h"
#include "rotation/scales.h"
#include "rotation/singleelement.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace rotation {

namespace {

QPushButton *button(QWidget *parent, const QString &name, const QString &caption,
                    QObject *enterOnButton)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Enter presses the window's current default, or the button that has
    // the focus.
    b->setAutoDefault(false);
    b->installEventFilter(enterOnButton);
    return b;
}

// A focus change inside the window, not one caused by another window (a
// menu, the window losing activation as it closes).
bool leavesBox(Qt::FocusReason reason)
{
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
           reason != Qt::MenuBarFocusReason;
}

} // namespace

SetRotateDialog::SetRotateDialog(Workbench &bench)
    : QDialog(&bench.window, kSecondaryWindowFlags), bench_(bench),
      code_(bench.state.rotationState.opCode)
{
    setObjectName(u"SetRotate"_s);
    setWindowTitle(u"Rotate"_s);
    setModal(true);
    const double dpi = twips::logicalDpi(&bench.window);
    setFixedSize(twips::toPixels(3360, dpi), twips::toPixels(2055, dpi));

    twips::place(panels::label(this, u"Label1"_s, u"Starting position"_s, true), 240, 60, 2115,
                 255);
    marker_ = new QLabel(u"Label1"_s, this);
    marker_->setObjectName(u"Marker"_s);
    twips::place(marker_, 480, 420, 2655, 375);
    symbol_ = panels::label(this, u"SimbolSP"_s, u"Label3"_s, true);
    twips::place(symbol_, 240, 780, 3015, 255);
    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setObjectName(u"VScroll1"_s);
    // The bar takes the focus like the other controls, so its arrow keys
    // work and a click on it is the user leaving the box (the value check
    // runs before the step).
    scroll_->setFocusPolicy(Qt::StrongFocus);
    twips::place(scroll_, 840, 1080, 255, 495);
    value_ = new QLineEdit(u"Text1"_s, this);
    value_->setObjectName(u"ElementValue"_s);
    value_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    value_->setFont(panels::systemFont());
    twips::place(value_, 1080, 1080, 1215, 495);
    unit_ = panels::label(this, u"Unit"_s, u"Label2"_s, true, true);
    twips::place(unit_, 2400, 1200, 615, 375);

    auto *enterOnButton = new EnterPressesFocusedButton(this);
    set_ = button(this, u"Command1"_s, u"Set"_s, enterOnButton);
    twips::place(set_, 120, 1620, 975, 375);
    close_ = button(this, u"Command2"_s, u"Close"_s, enterOnButton);
    twips::place(close_, 1200, 1620, 975, 375);
    cancel_ = button(this, u"Command3"_s, u"Cansel"_s, enterOnButton);
    twips::place(cancel_, 2280, 1620, 975, 375);

    setTabOrder(scroll_, value_);
    setTabOrder(value_, set_);
    setTabOrder(set_, close_);
    setTabOrder(close_, cancel_);

    connect(scroll_, &QScrollBar::valueChanged, this, &SetRotateDialog::onScroll);
    connect(value_, &QLineEdit::textChanged, this, [this] { makeDefault(set_); });
    connect(set_, &QPushButton::clicked, this, &SetRotateDialog::onSet);
    connect(close_, &QPushButton::clicked, this, &SetRotateDialog::onClose);
    connect(cancel_, &QPushButton::clicked, this, &SetRotateDialog::reject);
    value_->installEventFilter(this);
    load();
}

void SetRotateDialog::load()
{
    AppState &state = bench_.state;
    RotationState &rs = state.rotationState;
    setWindowTitle(rs.title.left(rs.titleLength));
    makeDefault(set_);
    rs.setDone = 0;

    // In this order, so a position away from 0 writes its value into the
    // box, as a move of the bar does.
    const SingleElementSetup setup = singleElementSetup(code_);
    scroll_->setMaximum(setup.maximum);
    scroll_->setMinimum(setup.minimum);
    scroll_->setValue(setup.position);
    scroll_->setPageStep(setup.largeChange);
    scroll_->setSingleStep(setup.smallChange);

    marker_->setText(rs.startCaption.left(rs.startCaptionLength));
    symbol_->setText(setup.caption);
    unit_->setText(setup.unit);
    value_->setText(u"0"_s);

    if (setup.admittancePlane)
        captureStartY(state);
    else
        captureStartZ(state);
}

void SetRotateDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const QRect main = bench_.window.frameGeometry();
    const QRect own = frameGeometry();
    move(pos() + QPoint(main.right() - own.right(), main.bottom() - own.bottom()));
    value_->setFocus(Qt::OtherFocusReason);
}

bool SetRotateDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == value_ && event->type() == QEvent::FocusOut && !closing_ && isVisible() &&
        leavesBox(static_cast<QFocusEvent *>(event)->reason()))
        valueCheck();
    return QDialog::eventFilter(watched, event);
}

void SetRotateDialog::makeDefault(QPushButton *button)
{
    // Switch the old default off first: a dialog keeps one default button.
    (button == set_ ? close_ : set_)->setDefault(false);
    button->setDefault(true);
}

void SetRotateDialog::onScroll(int position)
{
    // Only the text: a new value is drawn by Set.
    value_->setText(rf::formatEngineering(singleScrollValue(bench_.state, code_, position)));
}

void SetRotateDialog::valueCheck()
{
    const AppState &state = bench_.state;
    if (!state.rotationState.setDone)
        return;
    QString text = value_->text();
    const double value = rf::parseEngineering(text);
    // A value the scale has no place for leaves the bar where it is.
    if (const std::optional<double> position = singleScrollPosition(state, code_, value)) {
        const SingleElementSetup setup = singleElementSetup(code_);
        // Limited while still a double, so a quotient of any size ends at
        // the limit rather than overflowing the integer.
        double p = *position;
        const bool pulled = clamp(p, setup.maximum, setup.minimum, bench_.platform);
        scroll_->setValue(int(p));
        if (pulled)
            text = rf::formatEngineering(singleScrollValue(state, code_, int(p)));
    }
    value_->setText(text);
}

void SetRotateDialog::onSet()
{
    valueCheck();
    BusyScope busy(bench_.shell);
    AppState &state = bench_.state;
    const QString typed = fixedWidth(value_->text(), 10);
    // A value with no finite element, or one whose point could not be drawn
    // or stored, changes nothing: not the chart, the cells, nor the text the
    // label of the last preview is built from.
    if (!previewSingleElement(bench_.surface, state, code_, rf::parseEngineering(typed))) {
        bench_.platform.beep();
        return;
    }
    state.rotationState.valueTextA = typed;
    makeDefault(close_);
    state.rotationState.setDone = -1;
}

void SetRotateDialog::onClose()
{
    closing_ = true;
    AppState &state = bench_.state;
    if (state.rotationState.setDone && !(state.rotationCells[1] == state.rotationCells[0]))
        commitRotation(bench_.surface, state);
    accept();
}

void SetRotateDialog::reject()
{
    if (!closing_) {
        closing_ = true;
        if (bench_.state.rotationState.setDone) {
            BusyScope busy(bench_.shell);
            if (singleElementSetup(code_).admittancePlane)
                erasePreviewY(bench_.surface, bench_.state);
            else
                erasePreviewZ(bench_.surface, bench_.state);
        }
    }
    QDialog::reject();
}

} // namespace rotation
