// What the three element windows share: value boxes with their scroll bars,
// Set / Close / Cansel, and the readout of where the previewed locus ends.
// The default button follows the work (Set after an edit, Close after a
// Set); Set reads what the boxes show completely or refuses it with a beep,
// changing nothing; Close commits what the boxes show, setting it first
// when it is not what the last Set drew; Cansel wipes the preview.
#pragma once

#include "kernel/cornerwindow.h"
#include "rf/typedvalue.h"
#include "rotation/elements.h"
#include "rotation/locus.h"
#include "rotation/typedset.h"

#include <QStringList>

#include <optional>

struct Workbench;
class QLabel;

namespace rotation {

class RotationWindow : public CornerWindow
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
    // The end of the previewed locus as the marker list would show it.
    QLabel *endReadout() const { return end_; }

protected:
    // A window of widthTwips x heightTwips named `name` for `element`, its
    // caption the rotation's title.
    RotationWindow(Workbench &bench, const RotationElement &element, const QString &name,
                   int widthTwips, int heightTwips);

    QLabel *addLabel(const QString &name, const QString &text, bool bold, bool italic,
                     Qt::Alignment alignment, int left, int top, int width, int height);
    QLineEdit *addBox(const QString &name, Qt::Alignment alignment, int left, int top, int width,
                      int height);
    // Command1..Command3 in one row at `top`, the end readout below them
    // across the window; call after the boxes, whose edits make Set the
    // default.
    void addButtons(int top);

    // The shared steps of Load: the preview of no locus at the start point,
    // Set is the default, no Set yet. Call last, once the boxes show their
    // first texts.
    void endLoad();

    // A box's text read completely in `unit`; nothing when it is not one
    // number (Set then refuses it).
    static std::optional<double> readBox(const QLineEdit *box, rf::TypedUnit unit);
    // The value check of a box against its scroll bar: the value divided by
    // `step`, pulled into min..max (with a beep), `bar` (if any) moved to
    // the rounded position, and the typed text or the limit's text written
    // back. A text that is no number, a step of 0 or a quotient that is not
    // a number leaves the bar and the text alone.
    void checkBox(QLineEdit *box, QScrollBar *bar, rf::TypedUnit unit, double step, double min,
                  double max);

    bool setDone() const;

    // The value check of the first or the second box, run when the user
    // leaves it.
    virtual void checkFirstBox() = 0;
    virtual void checkSecondBox() {}

    // What a Set gives: the preview it drew, and the value texts the label
    // is built from (the second only where the window has a second box).
    using SetResult = TypedSet;
    // The window's own Set: checks and reads the boxes and previews the
    // element from the shown preview's start. Nothing, with nothing drawn,
    // when the boxes do not give an element.
    virtual std::optional<SetResult> runSet() = 0;
    // The preview on the chart: of no locus until a Set draws one.
    const Preview &shown() const { return shown_; }

    Workbench &bench_;
    const RotationElement &element_;
    QLineEdit *box1_ = nullptr;
    QLineEdit *box2_ = nullptr;
    QScrollBar *bar1_ = nullptr;
    QScrollBar *bar2_ = nullptr;

private:
    void boxLeft(QLineEdit *box) override;
    bool onSet();
    void onClose();
    void dismiss() override;
    QStringList boxTexts() const;
    void showEnd();
    // The one place the rotation's shared fields are written: the cells,
    // the value texts and whether a Set is done.
    void keep(const SetResult &set);

    int widthTwips_;
    QPushButton *set_ = nullptr;
    QPushButton *close_ = nullptr;
    QPushButton *cancel_ = nullptr;
    QLabel *end_ = nullptr;
    // What the boxes showed after the last Set (or at load): Close sets
    // first when they show anything else.
    QStringList textsAtSet_;
    Preview shown_;
    QString labelTextA_;
    QString labelTextB_;
    bool setDone_ = false;
};

} // namespace rotation
