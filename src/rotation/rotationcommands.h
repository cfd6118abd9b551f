// The thirteen commands of the Rotate menu, one per row of
// kRotationElements. Each stores its element's two-character code, opens
// the element window the code calls for as a modal window, and lists the
// point the window committed.
#pragma once

#include "rotation/elements.h"

#include <QString>

struct Workbench;

namespace rotation {

// A rotation command: commits the conditions panel, checks for room, stores
// the code and starts the rotation.
void rotate(Workbench &bench, const RotationElement &element);

// Notes the start point and the marker list's text, opens the element window
// of rotationState.opCode modally and, when it committed a point, lists that
// point as an impedance. Returns when the window has closed.
void startRotation(Workbench &bench, const QString &title);

} // namespace rotation
