// The element window a rotation code calls for: SetRotate for a single
// element, SetRotate2 for a complex element, SetRotate3 for a line section.
#pragma once

#include <QDialog>

#include <memory>

struct Workbench;

namespace rotation {

std::unique_ptr<QDialog> makeElementWindow(Workbench &bench);

} // namespace rotation
