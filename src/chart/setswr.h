// The entry window of SWR cursors and Q lines: one value box with its
// scroll bar (positions 10..1000 standing for 1.0..100.0), Set and Exit.
// Each Set draws one curve and stores its value; the window stays open for
// the next one.
#pragma once

#include "kernel/cornerwindow.h"

struct ChartBench;
class QLabel;

namespace chart {

class SetSwrWindow : public CornerWindow
{
    Q_OBJECT
public:
    // Loads for the kind in the state's cursorKind.
    explicit SetSwrWindow(ChartBench &bench);

    QLabel *title() const { return title_; }
    QLineEdit *valueBox() const { return box_; }
    QScrollBar *scrollBar() const { return bar_; }
    QPushButton *setButton() const { return set_; }
    QPushButton *exitButton() const { return exit_; }

private:
    void scrollChanged(int position);
    void boxLeft(QLineEdit *box) override;
    void onSet();

    ChartBench &bench_;
    QLabel *title_ = nullptr;
    QLineEdit *box_ = nullptr;
    QScrollBar *bar_ = nullptr;
    QPushButton *set_ = nullptr;
    QPushButton *exit_ = nullptr;
};

// The text a scroll position stands for: position / 10 in single precision.
QString scrollPositionText(int position);

} // namespace chart
