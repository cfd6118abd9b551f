// The window that erases one SWR cursor or Q line: the stored values of the
// kind in a list, Erase and Exit. Erasing draws the curve over in the
// background colour and closes the window once the list is empty.
#pragma once

#include "kernel/cornerwindow.h"

struct ChartBench;
class QListWidget;

namespace chart {

class EraseSwrWindow : public CornerWindow
{
    Q_OBJECT
public:
    // Loads for the kind in the state's cursorKind.
    explicit EraseSwrWindow(ChartBench &bench);

    QListWidget *list() const { return list_; }
    QPushButton *eraseButton() const { return erase_; }
    QPushButton *exitButton() const { return exit_; }

private:
    void onErase();

    ChartBench &bench_;
    QListWidget *list_ = nullptr;
    QPushButton *erase_ = nullptr;
    QPushButton *exit_ = nullptr;
};

} // namespace chart
