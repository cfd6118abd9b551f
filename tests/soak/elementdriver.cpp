/*
 * Plays keys and clicks into an open dialog through QTest, with the draws from `Values` choosing
 * each action. The controls are looked up once and kept in a Window, which the helpers share. A
 * run is a number of random steps, then an ending if the dialog is still open, then a Cancel if
 * even that left it open. Helpers tell `note` about an action before doing it, so the report
 * already names a step that goes wrong. The boxes are read again after each step, so the last
 * reading is the one handed back.
 */
#include "elementdriver.h"

#include <QDialog>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace soak {

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // The loop goes by UTF-16 units, so a character beyond U+FFFF is sent as two key events,
        // one for each surrogate.
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, char(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), {});
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), {});
        }
    }
}

namespace {

// The controls of one dialog, found by type or object name. The pointers are not owned and hold
// only while the dialog lives. A missing button is null and a missing kind of control an empty
// list, so driveElementWindow checks them before any helper runs.
struct Window
{
    explicit Window(QDialog &d)
        : dialog(d), boxes(d.findChildren<QLineEdit *>()), bars(d.findChildren<QScrollBar *>()),
          set(d.findChild<QPushButton *>(u"Command1"_s)),
          close(d.findChild<QPushButton *>(u"Command2"_s)),
          cancel(d.findChild<QPushButton *>(u"Command3"_s))
    {
    }

    // Where the keyboard goes: the focused control, else the window.
    QWidget *focused() const
    {
        QWidget *w = dialog.focusWidget();
        return w ? w : &dialog;
    }

    QDialog &dialog;
    // In the order findChildren gives them, which is also the order of the texts in `shownAtEnd`.
    QList<QLineEdit *> boxes;
    QList<QScrollBar *> bars;
    QPushButton *set;
    QPushButton *close;
    QPushButton *cancel;
};

// The list must not be empty, as there would be no valid index to draw.
template <typename T> T *pick(const QList<T *> &list, Values &values)
{
    return list[qsizetype(values.below(std::uint64_t(list.size())))];
}

void typeIntoBox(Window &w, Values &values, const std::function<void(const QString &)> &note)
{
    QLineEdit *box = pick(w.boxes, values);
    const QString text = values.anyText();
    // Two times in three the text replaces what is there. With "50" in the box and "7" drawn,
    // replacing gives "7", while otherwise "7" is typed into the text as it stands.
    const bool replace = values.below(3) != 0;
    note(u" "_s + box->objectName() + (replace ? u" ="_s : u" +="_s) + quoted(text));
    // Qt selects all of a line edit's text when focus comes by Tab. The mouse reason does not, so
    // selecting is left to the choice made above.
    box->setFocus(Qt::MouseFocusReason);
    if (replace)
        box->selectAll();
    typeText(box, text);
}

void leaveBox(Window &w, Values &values, const std::function<void(const QString &)> &note)
{
    switch (values.below(3)) {
    case 0:
        note(u" tab"_s);
        QTest::keyClick(w.focused(), Qt::Key_Tab);
        break;
    case 1:
        note(u" backtab"_s);
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, with Shift still held.
        QTest::keyClick(w.focused(), Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    default: {
        QLineEdit *box = pick(w.boxes, values);
        note(u" focus "_s + box->objectName());
        box->setFocus(Qt::MouseFocusReason);
        break;
    }
    }
}

void stepBar(Window &w, Values &values, const std::function<void(const QString &)> &note)
{
    QScrollBar *bar = pick(w.bars, values);
    if (values.below(2) == 0) {
        static constexpr Qt::Key keys[] = {Qt::Key_Up,       Qt::Key_Down, Qt::Key_PageUp,
                                           Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
        const Qt::Key key = keys[values.below(std::size(keys))];
        const int times = int(values.range(1, 3));
        note(u" "_s + bar->objectName() + u" key "_s + QString::number(int(key), 16) + u" x"_s +
             QString::number(times));
        bar->setFocus(Qt::MouseFocusReason);
        for (int i = 0; i < times; ++i)
            QTest::keyClick(bar, key);
    } else {
        // Anywhere in the range, or a little past either end.
        const std::uint64_t span = std::uint64_t(bar->maximum() - bar->minimum()) + 10;
        // For a bar from 0 to 100 the span is 110, so the draw is 0 to 110 and the position -5 to
        // 105. setValue brings what lies outside back to the nearer end.
        const int position = bar->minimum() - 5 + int(values.below(span + 1));
        note(u" "_s + bar->objectName() + u" to "_s + QString::number(position));
        bar->setValue(position);
    }
}

} // namespace

void driveElementWindow(QDialog &dialog, Values &values,
                        const std::function<void(const QString &)> &note, QStringList &shownAtEnd)
{
    Window w(dialog);
    // Starts afresh on each call, so only the latest reading is kept. It has to run after a step,
    // not before it, because the step may rewrite the boxes or close the window.
    const auto keep = [&] {
        shownAtEnd.clear();
        for (const QLineEdit *box : std::as_const(w.boxes))
            shownAtEnd << box->text();
    };
    // Some other dialog is rejected at once, so that whatever waits for it can go on; `shownAtEnd`
    // is left as it was.
    if (w.boxes.isEmpty() || w.bars.isEmpty() || !w.set || !w.close || !w.cancel) {
        note(u" (not an element window)"_s);
        dialog.reject();
        return;
    }
    const int steps = int(values.range(1, 10));
    // A step such as Enter may close the window early. The loop then stops, the endings below are
    // skipped, and the reading made after that step stands.
    for (int i = 0; i < steps && dialog.isVisible(); ++i) {
        // Out of ten draws three type, two leave a box, two move a bar, two press Set and one
        // presses Enter.
        switch (values.below(10)) {
        case 0:
        case 1:
        case 2:
            typeIntoBox(w, values, note);
            break;
        case 3:
        case 4:
            leaveBox(w, values, note);
            break;
        case 5:
        case 6:
            stepBar(w, values, note);
            break;
        case 7:
        case 8:
            note(u" Set"_s);
            QTest::mouseClick(w.set, Qt::LeftButton);
            break;
        default:
            // Enter presses the default button, Set or Close.
            note(u" Enter"_s);
            QTest::keyClick(w.focused(), Qt::Key_Return);
            break;
        }
        keep();
    }
    if (dialog.isVisible()) {
        switch (values.below(5)) {
        case 0:
            note(u" Close"_s);
            QTest::mouseClick(w.close, Qt::LeftButton);
            break;
        case 1:
            note(u" Cansel"_s);
            QTest::mouseClick(w.cancel, Qt::LeftButton);
            break;
        case 2:
            note(u" Esc"_s);
            QTest::keyClick(w.focused(), Qt::Key_Escape);
            break;
        case 3:
            // Close right after an edit: what the box shows is set first.
            typeIntoBox(w, values, note);
            note(u" Close"_s);
            QTest::mouseClick(w.close, Qt::LeftButton);
            break;
        default:
            note(u" Enter"_s);
            // Enter goes to the focused control, so what it does depends on where the earlier
            // steps left the focus.
            QTest::keyClick(w.focused(), Qt::Key_Return);
            break;
        }
        keep();
    }
    // Enter may only have pressed Set; the user gives up.
    if (dialog.isVisible()) {
        note(u" Cansel"_s);
        QTest::mouseClick(w.cancel, Qt::LeftButton);
    }
}

} // namespace soak
