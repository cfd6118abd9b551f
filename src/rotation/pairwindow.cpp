/*
 * Runs a two-value rotation dialog from its layout to commit or cancel. A derived window adds its
 * boxes and bars, then the buttons, and supplies onSet; once a locus is drawn, acceptSet leaves
 * the texts and the set-done flag in the shared rotation state. Close commits by that flag and the
 * start and end in the rotation cells, while Cansel has the derived window erase its preview.
 * closing_ only goes from false to true, and then shuts off Set, the focus checks and a second
 * dismissal.
 */
#include "rotation/pairwindow.h"

#include "app/appstate.h"
#include "app/platform.h"
#include "app/secondarywindow.h"
#include "app/twips.h"
#include "app/workbench.h"
#include "points/panelframe.h"
#include "rf/engineering.h"
#include "rotation/locus.h"
#include "rotation/scales.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace rotation {

double roundHalfEven(double v)
{
    const double r = std::round(v);
    // std::round sends halves away from zero, so an exact half is rounded at half its size and
    // doubled: 2.5 goes through 1.25 and 1 to 2, while 3.5 goes through 1.75 and 2 to 4.
    if (std::fabs(v - std::trunc(v)) == 0.5)
        return 2.0 * std::round(v / 2.0);
    return r;
}

PairWindow::PairWindow(Workbench &bench, const QString &name, int widthTwips, int heightTwips)
    : QDialog(&bench.window, kSecondaryWindowFlags), bench_(bench)
{
    setObjectName(name);
    setModal(true);
    const double dpi = twips::logicalDpi(&bench.window);
    setFixedSize(twips::toPixels(widthTwips, dpi), twips::toPixels(heightTwips, dpi));
    const RotationState &rs = bench.state.rotationState;
    // The length is clamped because left() takes a negative count as the whole string.
    setWindowTitle(rs.title.left(std::clamp<int>(rs.titleLength, 0, int(rs.title.size()))));
}

QLabel *PairWindow::addLabel(const QString &name, const QString &text, bool bold, bool italic,
                             Qt::Alignment alignment, int left, int top, int width, int height)
{
    QLabel *l = panels::label(this, name, text, bold, italic);
    l->setAlignment(alignment | Qt::AlignVCenter);
    twips::place(l, left, top, width, height);
    return l;
}

QLineEdit *PairWindow::addBox(const QString &name, Qt::Alignment alignment, int left, int top,
                              int width, int height)
{
    auto *edit = new QLineEdit(u"Text1"_s, this);
    edit->setObjectName(name);
    edit->setAlignment(alignment | Qt::AlignVCenter);
    edit->setFont(panels::systemFont());
    twips::place(edit, left, top, width, height);
    // Routes the box's FocusOut through eventFilter, which calls the derived window's lost-focus
    // hook.
    edit->installEventFilter(this);
    return edit;
}

QScrollBar *PairWindow::addBar(const QString &name, int left, int top, int width, int height)
{
    auto *bar = new QScrollBar(Qt::Vertical, this);
    bar->setObjectName(name);
    // A bar takes the focus like the other controls, so its arrow keys work
    // and a click on it is the user leaving the box.
    bar->setFocusPolicy(Qt::StrongFocus);
    twips::place(bar, left, top, width, height);
    return bar;
}

void PairWindow::addButtons(int top)
{
    auto *enterOnButton = new EnterPressesFocusedButton(this);
    const auto button = [this, top, enterOnButton](const QString &name, const QString &caption,
                                                   int left) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Enter presses the window's default, or the button that has the focus.
        b->setAutoDefault(false);
        b->installEventFilter(enterOnButton);
        twips::place(b, left, top, 975, 375);
        return b;
    };
    set_ = button(u"Command1"_s, u"Set"_s, 120);
    close_ = button(u"Command2"_s, u"Close"_s, 1200);
    cancel_ = button(u"Command3"_s, u"Cansel"_s, 2280);
    connect(set_, &QPushButton::clicked, this, [this] {
        if (!closing_)
            onSet();
    });
    connect(close_, &QPushButton::clicked, this, &PairWindow::onClose);
    connect(cancel_, &QPushButton::clicked, this, &PairWindow::reject);
    // Writing the same text back emits no textChanged, so checkBox moves the default to Set only
    // when it alters the text.
    for (QLineEdit *box : {box1_, box2_})
        connect(box, &QLineEdit::textChanged, this, &PairWindow::makeSetDefault);

    setTabOrder(box1_, bar1_);
    setTabOrder(bar1_, box2_);
    setTabOrder(box2_, bar2_);
    setTabOrder(bar2_, set_);
    setTabOrder(set_, close_);
    setTabOrder(close_, cancel_);
}

void PairWindow::beginLoad()
{
    makeSetDefault();
    bench_.state.rotationState.setDone = 0;
}

bool PairWindow::setDone() const
{
    return bench_.state.rotationState.setDone != 0;
}

void PairWindow::acceptSet(const QString &textA, const QString &textB)
{
    bench_.state.rotationState.valueTextA = textA;
    bench_.state.rotationState.valueTextB = textB;
    set_->setDefault(false);
    close_->setDefault(true);
    bench_.state.rotationState.setDone = -1;
}

void PairWindow::makeSetDefault()
{
    close_->setDefault(false);
    set_->setDefault(true);
}

void PairWindow::checkBox(QLineEdit *box, QScrollBar *bar, double step, double min, double max)
{
    // Read before the bar moves and written back last, so the box ends with this text even if a
    // handler of the bar changes it.
    QString text = box->text();
    // Without a step there is no scale to place the value on.
    if (step == 0.0 || !std::isfinite(step))
        return;
    double v = rf::parseEngineering(text) / step;
    if (std::isnan(v))
        return;
    // The limits count steps, not ohms or metres: with step 0.5 and max 100, a typed 80 becomes
    // 160, is pulled to 100, and the box shows 50.
    const bool pulled = clamp(v, max, min, bench_.platform);
    if (bar)
        bar->setValue(int(roundHalfEven(v)));
    if (pulled)
        text = rf::formatEngineering(step * v);
    box->setText(text);
}

bool PairWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && !closing_ && isVisible()) {
        // Another window taking the activation (a message box, the window
        // going away, another program) is not the user leaving the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == box1_)
                firstLostFocus();
            else if (watched == box2_)
                secondLostFocus();
        }
    }
    // The event is passed on, so the box still handles its own loss of focus.
    return QDialog::eventFilter(watched, event);
}

void PairWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const QRect main = bench_.window.frameGeometry();
    const QRect own = frameGeometry();
    // QRect::right() is left + width - 1, so the + 1 makes the edges meet: a main frame 1000 wide
    // at 0 and a dialog 300 wide give 999 - 300 + 1 = 700.
    move(main.right() - own.width() + 1, main.bottom() - own.height() + 1);
    (startBox_ ? startBox_ : box1_)->setFocus(Qt::OtherFocusReason);
}

void PairWindow::onClose()
{
    if (closing_)
        return;
    // Set before the commit, so a repeated Close or a focus change during it does nothing.
    closing_ = true;
    AppState &state = bench_.state;
    const rf::Complex start = state.rotationCells[0];
    const rf::Complex end = state.rotationCells[1];
    // A Set that ended exactly where it started adds no point; the window still closes as
    // accepted.
    if (setDone() && (end.re != start.re || end.im != start.im))
        commitRotation(bench_.surface, state);
    accept();
}

void PairWindow::reject()
{
    if (closing_)
        return;
    closing_ = true;
    // Without an accepted Set there is no locus to wipe.
    if (setDone()) {
        BusyScope busy(bench_.shell);
        erasePreview();
    }
    QDialog::reject();
}

} // namespace rotation
