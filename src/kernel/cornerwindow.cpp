#include "kernel/cornerwindow.h"

#include "kernel/secondarywindow.h"
#include "kernel/twips.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

CornerWindow::CornerWindow(QWidget &main, const QString &name, int widthTwips, int heightTwips)
    : QDialog(&main, kSecondaryWindowFlags), main_(main)
{
    setObjectName(name);
    setModal(true);
    const double dpi = twips::logicalDpi(&main);
    setFixedSize(twips::toPixels(widthTwips, dpi), twips::toPixels(heightTwips, dpi));
}

QPushButton *CornerWindow::addButton(const QString &name, const QString &caption, int left,
                                     int top, int width, int height)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(name);
    // Enter is this window's own: the focused button, else the default.
    b->setAutoDefault(false);
    b->installEventFilter(this);
    twips::place(b, left, top, width, height);
    buttons_ << b;
    return b;
}

QScrollBar *CornerWindow::addBar(const QString &name, int left, int top, int width, int height)
{
    auto *bar = new QScrollBar(Qt::Vertical, this);
    bar->setObjectName(name);
    // Tab passes a bar by, so typing after Tab always lands in a box or on a
    // button. A click gives it the focus (the user leaving the box, whose
    // value is checked first), and its arrow keys then step it.
    bar->setFocusPolicy(Qt::ClickFocus);
    twips::place(bar, left, top, width, height);
    return bar;
}

void CornerWindow::watchBox(QLineEdit *box)
{
    box->installEventFilter(this);
    boxes_ << box;
}

void CornerWindow::boxLeft(QLineEdit *) {}

void CornerWindow::makeDefault(QPushButton *button)
{
    // A dialog keeps one default button: the others are switched off first.
    for (QPushButton *b : std::as_const(buttons_))
        if (b != button)
            b->setDefault(false);
    if (button)
        button->setDefault(true);
}

bool CornerWindow::beginClosing()
{
    if (closing_)
        return false;
    closing_ = true;
    return true;
}

void CornerWindow::dismiss() {}

void CornerWindow::reject()
{
    if (beginClosing())
        dismiss();
    QDialog::reject();
}

bool CornerWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *button = qobject_cast<QPushButton *>(watched);
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (button && buttons_.contains(button) && enter) {
            button->click();
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut && !closing_ && isVisible()) {
        auto *box = qobject_cast<QLineEdit *>(watched);
        // Another window taking the activation (a message box, a menu, the
        // window going away) is not the user leaving the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (box && boxes_.contains(box) && reason != Qt::ActiveWindowFocusReason &&
            reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason)
            boxLeft(box);
    }
    return QDialog::eventFilter(watched, event);
}

void CornerWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The bottom-right corner on the main window's bottom-right corner.
    const QRect main = main_.frameGeometry();
    const QRect own = frameGeometry();
    move(pos() + QPoint(main.right() - own.right(), main.bottom() - own.bottom()));
    if (startFocus_)
        startFocus_->setFocus(Qt::OtherFocusReason);
}
