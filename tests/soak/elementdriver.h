// Drives an open element window (single element, complex element or line)
// as a restless user would: junk and extreme values typed into its boxes,
// focus moved between them, the scroll bars stepped by keys and set
// directly, Set pressed again and again, and the window ended by Close,
// Cansel, Esc or Enter.
#pragma once

#include "soakvalues.h"

#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

namespace soak {

// Types as a keyboard would: QTest knows keys only for ASCII, so other
// characters come as key events that carry just their text.
void typeText(QWidget *widget, const QString &text);

// Runs a random sequence inside `window` and makes sure it is closed at the
// end; `note` is told each step, for the failure report. `shownAtEnd` gets
// what the boxes showed after the step that closed the window: what a
// Close committed.
void driveElementWindow(QDialog &window, Values &values,
                        const std::function<void(const QString &)> &note, QStringList &shownAtEnd);

} // namespace soak
