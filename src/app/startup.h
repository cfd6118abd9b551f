// The start values of AppState: the persistent fields from the settings file
// or their defaults, the program's constants, and the empty indices.
#pragma once

#include "app/appstate.h"
#include "app/settings.h"

#include <QString>

// The defaults of the persistent fields (those the settings file stores).
void setDefaults(AppState &state);

// piValue and the two angle factors derived from it.
void setConstants(AppState &state);

// Reads the settings file, or applies setDefaults when it cannot be used,
// then marks the point list and the cursor lists empty.
void initState(AppState &state,
               const QString &settingsPath = QString::fromUtf16(kSettingsFileName));
