// Drives an open match window as a restless user would: the series box
// stepped, rows clicked and walked with the arrow keys, the main window
// resized now and then (`resize` does it), and the window ended
// by Apply, Enter, Cancel, Esc or its close box (a refused Apply is followed
// by Cancel, so the window is always closed at the end).
#pragma once

#include "soakvalues.h"

#include <QString>

#include <functional>

class QDialog;

namespace soak {

// Returns whether the step that ended the window was an Apply.
bool driveMatchWindow(QDialog &window, Values &values,
                      const std::function<void(const QString &)> &note,
                      const std::function<void()> &resize);

} // namespace soak
