// Secondary windows (dialogs and message boxes): their frame, a title bar
// and nothing to minimise or maximise, and a guard that keeps a modal window
// from being minimised. Window managers keep a close box whatever a program
// asks; closing is then the window's Cancel. Asking for the close function
// is what makes a window manager honour the rest of the request: a request
// for a bare title bar is commonly ignored, buttons and all.
#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

inline constexpr Qt::WindowFlags kSecondaryWindowFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// A modal window cannot be minimised: some window managers offer the button
// whatever a program asks, and minimise the main window along with it,
// leaving nothing on screen to answer. Installed on a window, this brings it
// straight back.
class StayOnScreen : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && event->type() == QEvent::WindowStateChange && w->isMinimized()) {
            QTimer::singleShot(0, w, [w] {
                w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
                w->show();
                w->activateWindow();
            });
        }
        return QObject::eventFilter(watched, event);
    }
};
