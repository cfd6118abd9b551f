// The check every command makes before it adds a point: whether the point
// table can take one more.
#pragma once

#include "kernel/appstate.h"
#include "kernel/platform.h"

// True while one more point fits. When the table is full, beeps, shows the
// limit message and returns false; the caller then goes no further.
bool hasRoom(const AppState &state, Platform &platform);
