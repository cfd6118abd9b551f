// The start values of AppState: the persistent fields from the settings file
// or their defaults (setDefaults), and the empty indices; and whether there
// is a display to start on at all.
#pragma once

#include "app/settings.h"
#include "kernel/appstate.h"

#include <QProcessEnvironment>
#include <QString>

// Reads the settings file, or applies setDefaults when it cannot be used,
// then marks the point list and the cursor lists empty.
void initState(AppState &state,
               const QString &settingsPath = QString::fromUtf16(kSettingsFileName));

// One line saying what is missing when the windows would have nowhere to go:
// no X or Wayland display named in the environment while Qt would need one
// (Qt's own failure only suggests reinstalling). Empty when a display is
// named, or QT_QPA_PLATFORM or a -platform argument picks a platform that
// needs none (offscreen, vnc, ...) and is left to Qt.
QString missingDisplayMessage(const QProcessEnvironment &env, int argc, const char *const *argv);
