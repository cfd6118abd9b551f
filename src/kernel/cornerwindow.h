// The modal tool windows that sit on the main window's bottom-right corner:
// the three element windows and the two cursor windows. What they share is
// here once: their frame and place, where the focus starts, that Enter
// presses the focused button (else the window's default) and Esc the
// window's way out, that Tab goes from box to box and on to the buttons
// (the scroll bars are passed by; a click gives one the focus and its own
// keys), and what counts as the user leaving a box.
#pragma once

#include <QDialog>
#include <QList>

class QLineEdit;
class QPushButton;
class QScrollBar;

class CornerWindow : public QDialog
{
    Q_OBJECT
public:
    // Esc, the close box and any other way of dismissing the window: runs
    // dismiss() once, then closes.
    void reject() override;

protected:
    // A window of widthTwips x heightTwips named `name`, modal over `main`.
    CornerWindow(QWidget &main, const QString &name, int widthTwips, int heightTwips);

    // A button at its design place. Enter on it presses it.
    QPushButton *addButton(const QString &name, const QString &caption, int left, int top,
                           int width = 975, int height = 375);
    // A vertical bar at its design place: top end minimum, so the down
    // arrow raises the value.
    QScrollBar *addBar(const QString &name, int left, int top, int width, int height);
    // A box whose leaving, by a focus change the user made inside the
    // window, runs boxLeft(box).
    void watchBox(QLineEdit *box);
    virtual void boxLeft(QLineEdit *box);

    // Makes `button` the window's one default button (none for nullptr).
    void makeDefault(QPushButton *button);
    // The widget that has the focus when the window opens.
    void setStartFocus(QWidget *widget) { startFocus_ = widget; }

    // From here on focus changes are the window going away, not the user
    // leaving a box; false when the window was already closing.
    bool beginClosing();
    bool closing() const { return closing_; }
    // What dismissing does before the window goes (a preview wiped).
    virtual void dismiss();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget &main_;
    QWidget *startFocus_ = nullptr;
    QList<QLineEdit *> boxes_;
    QList<QPushButton *> buttons_;
    bool closing_ = false;
};
