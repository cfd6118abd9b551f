// The design-document commands in the soak: Undo and Redo, checked to put
// back the very design they left, Save design with Open design, checked
// to give the same design back, and the commands that only write. Each
// returns what broke, or nothing.
#pragma once

#include "soakvalues.h"

#include <QString>

class ChartWindow;
class ScriptedPlatform;

namespace soak {

// Undo, and now and then Redo straight after: the design comes back bit
// for bit.
QString undoOnce(ChartWindow &window, Values &values, QString &note);
QString redoOnce(ChartWindow &window, QString &note);

// Saves the design into `folder` and opens it again: the same design, one
// more undo step.
QString saveAndOpen(ChartWindow &window, ScriptedPlatform &platform, const QString &folder,
                    Values &values, QString &note);

// Save design, Reopen last design, Export picture or Export list, each
// into `folder` or cancelled: none of them changes the design or the
// constant curves on the chart, and what is written is there.
QString writeOnce(ChartWindow &window, ScriptedPlatform &platform, const QString &folder,
                  Values &values, QString &note);

} // namespace soak
