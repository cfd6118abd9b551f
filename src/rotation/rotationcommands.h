// The thirteen commands of the Rotate menu. Each names its element by a
// two-character code, opens the element window the code calls for as a
// modal window, and lists the point the window committed.
#pragma once

#include <QString>

#include <array>

struct Workbench;

namespace rotation {

struct RotationCommand
{
    const char16_t *itemName; // the menu item's name
    const char16_t *opCode;
    const char16_t *title; // the element window's title
};

inline constexpr std::array<RotationCommand, 13> kRotationCommands{{
    {u"Rotate_SX", u"SX", u"Rotate serial X"},
    {u"Rotate_SC", u"SC", u"Rotate serial C"},
    {u"Rotate_SL", u"SL", u"Rotate serial L"},
    {u"Rotate_SR", u"SR", u"Rotate serial R"},
    {u"Rotate_PX", u"PX", u"Rotate Parallel X"},
    {u"Rotare_PC", u"PC", u"Rotate Parallel C"},
    {u"Rotate_PL", u"PL", u"Rotate Parallel L"},
    {u"Rotate_PR", u"PR", u"Rotate parallel R"},
    {u"Rotate_Z", u"PZ", u"Rotate parallel Z"},
    {u"Rotate_Y", u"SY", u"Rotate serial Y"},
    {u"Rotate_Line_M", u"LM", u"Rotate poat extention"},
    {u"Rotate_Line_W", u"LW", u"Rotate poat extention"},
    {u"Rotate_Line_P", u"LP", u"Rotate poat extention"},
}};

// A rotation command: commits the conditions panel, checks for room, stores
// the code and starts the rotation.
void rotate(Workbench &bench, const RotationCommand &command);

// Notes the start point and the marker list's text, opens the element window
// of rotationState.opCode modally and, when it committed a point, lists that
// point as an impedance. Returns when the window has closed.
void startRotation(Workbench &bench, const QString &title);

} // namespace rotation
