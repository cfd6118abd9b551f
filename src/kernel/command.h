// One row of the menu bar's table: a menu (or submenu) or a command, with
// the place it takes. Rows are laid out in order: a menu's items follow one
// another as their rows do, and where an item's group differs from the one
// before it in the same menu, a separator named by the group goes between.
// The design's items come first; a feature adds its own group of rows below
// them, from its own folder (see app/commandtable.cpp).
#pragma once

#include <QKeySequence>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

struct Command
{
    enum class Kind : std::int8_t { Item, Menu };

    Kind kind = Kind::Item;
    QString id{};      // the object name of the action (and of a menu)
    QString caption{}; // the text shown
    QKeySequence shortcut{};
    QString menu{};          // the object name of the menu it is in; empty: on the menu bar itself
    QString group{};         // the separator above its group; empty for a menu's first group
    bool needsPoint = false; // disabled while the point list is empty
    bool checkable = false;  // a choice with a check mark
    bool checked = false;    // its mark at the start
    std::function<void()> run{}; // what choosing the item does
};

using CommandTable = std::vector<Command>;
