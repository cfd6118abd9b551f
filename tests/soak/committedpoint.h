// The soak's checks on a point a rotation has just committed: what a
// passive element cannot change stayed exactly as it was, the label names
// what the window's boxes showed when it closed, and a line section's arc,
// worked out again from its label as the redraw does, ends on the point.
#pragma once

#include <QString>
#include <QStringList>

struct AppState;

namespace soak {

// Empty when every check holds for the last point, else what broke.
// `shown` is what the boxes showed after the step that closed the window.
QString committedPointBroken(const AppState &state, const QStringList &shown);

} // namespace soak
