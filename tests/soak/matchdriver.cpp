/*
 * Plays a random run of keys and clicks into the match window and then ends it in one of five
 * ways. The steps move the choice of series and row or have the caller resize, and the ending
 * decides the result. A window that survives its ending is cancelled, so the answer tells whether
 * an Apply went through.
 */
#include "matchdriver.h"

#include "match/matchwindow.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace soak {

bool driveMatchWindow(QDialog &dialog, Values &values,
                      const std::function<void(const QString &)> &note,
                      const std::function<void()> &resize)
{
    // The cast is not checked: the caller must pass a match::MatchWindow.
    auto &w = static_cast<match::MatchWindow &>(dialog);
    QTableWidget *table = w.table();
    // The count is drawn once, before the loop. With 0 steps the window is ended just as it
    // opened.
    for (std::uint64_t step = 0, steps = values.range(0, 8); step < steps; ++step) {
        switch (values.below(5)) {
        case 4:
            resize();
            break;
        case 0: {
            note(u" series"_s);
            QTest::keyClick(w.seriesBox(), values.below(2) ? Qt::Key_Down : Qt::Key_Up);
            break;
        }
        case 1:
            // An empty table has no row to draw, so the step does nothing.
            if (table->rowCount() > 0) {
                const int row = int(values.below(std::uint64_t(table->rowCount())));
                note(u" row "_s + QString::number(row));
                const QRect cell = table->visualItemRect(table->item(row, 0));
                // visualItemRect gives viewport coordinates, so the click goes to the viewport and
                // not to the table itself.
                QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
            }
            break;
        // Draws 2 and 3 both come here, so arrow keys are twice as frequent as each other step.
        default:
            note(u" arrow"_s);
            QTest::keyClick(table, values.below(2) ? Qt::Key_Down : Qt::Key_Up);
            break;
        }
    }
    bool applied = false;
    switch (values.below(5)) {
    case 0:
        note(u" Apply"_s);
        QTest::mouseClick(w.applyButton(), Qt::LeftButton);
        applied = true;
        break;
    case 1:
        note(u" Enter"_s);
        QTest::keyClick(table, Qt::Key_Return);
        applied = true;
        break;
    case 2:
        note(u" Cancel"_s);
        QTest::mouseClick(w.cancelButton(), Qt::LeftButton);
        break;
    case 3:
        note(u" Esc"_s);
        QTest::keyClick(table, Qt::Key_Escape);
        break;
    default:
        note(u" close box"_s);
        w.close();
        break;
    }
    // Still open after Apply or Enter means the match was not taken, so the result goes back to
    // false.
    if (w.isVisible()) {
        note(u" (still open) Cancel"_s);
        QTest::mouseClick(w.cancelButton(), Qt::LeftButton);
        applied = false;
    }
    return applied;
}

} // namespace soak
