// What the complex-element window and the line window share: two value
// boxes, each with a scroll bar, and Set / Close / Cansel. The default button
// follows the work (Set after an edit, Close after a Set), Esc cancels, the
// window sits on the main window's bottom-right corner, and a box's LostFocus
// is a focus change the user made inside the window.
#pragma once

#include <QDialog>

struct Workbench;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace rotation {

class PairWindow : public QDialog
{
    Q_OBJECT
public:
    QLineEdit *firstBox() const { return box1_; }
    QLineEdit *secondBox() const { return box2_; }
    QScrollBar *firstBar() const { return bar1_; }
    QScrollBar *secondBar() const { return bar2_; }
    QPushButton *setButton() const { return set_; }
    QPushButton *closeButton() const { return close_; }
    QPushButton *cancelButton() const { return cancel_; }

    // Esc, and any other way of dismissing the window, is Cansel.
    void reject() override;

protected:
    // A window of widthTwips x heightTwips named `name`, its caption the
    // rotation's title.
    PairWindow(Workbench &bench, const QString &name, int widthTwips, int heightTwips);

    QLabel *addLabel(const QString &name, const QString &text, bool bold, bool italic,
                     Qt::Alignment alignment, int left, int top, int width, int height);
    QLineEdit *addBox(const QString &name, Qt::Alignment alignment, int left, int top, int width,
                      int height);
    // A vertical bar: top end minimum, so the down arrow raises the value.
    QScrollBar *addBar(const QString &name, int left, int top, int width, int height);
    // Command1..Command3 in one row at `top`; call after the boxes and bars,
    // which it wires to the hooks below.
    void addButtons(int top);

    // The shared first steps of Load: Set is the default, no Set yet.
    void beginLoad();

    // The value check of a box against its scroll bar: the text read and
    // divided by `step`, pulled into min..max (with a beep), `bar` (if any)
    // moved to the rounded position, and the typed text or the limit's text
    // written back. A step of 0 or a quotient that is not a number leaves
    // the bar and the text alone.
    void checkBox(QLineEdit *box, QScrollBar *bar, double step, double min, double max);

    bool setDone() const;
    // A Set that drew its locus: keeps the texts it read (Close builds the
    // label from them) and makes Close the default.
    void acceptSet(const QString &textA, const QString &textB);
    void makeSetDefault();

    virtual void firstLostFocus() = 0;
    virtual void secondLostFocus() = 0;
    virtual void onSet() = 0;
    // Draws the current preview over in white.
    virtual void erasePreview() = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

    Workbench &bench_;
    QLineEdit *box1_ = nullptr;
    QLineEdit *box2_ = nullptr;
    // The box that has the focus when the window opens; the first by default.
    QLineEdit *startBox_ = nullptr;
    QScrollBar *bar1_ = nullptr;
    QScrollBar *bar2_ = nullptr;
    QPushButton *set_ = nullptr;
    QPushButton *close_ = nullptr;
    QPushButton *cancel_ = nullptr;

private:
    void onClose();

    // Once Close or Cansel has begun, focus changes are the window going
    // away, not the user leaving a box.
    bool closing_ = false;
};

// v rounded to the nearest whole number, an exact half to the even one.
double roundHalfEven(double v);

} // namespace rotation
