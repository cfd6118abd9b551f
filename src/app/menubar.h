// The menu bar built from a command table: every menu, submenu, item and
// separator named by its row, with its caption, shortcut and check mark,
// and each item connected to its row's run.
#pragma once

#include "kernel/command.h"

#include <QHash>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QObject;

namespace app {

struct MenuBarParts
{
    // Items, separators and menus by name: a menu answers to its name both
    // as a menu and as the item that opens it.
    QHash<QString, QAction *> actions;
    QHash<QString, QMenu *> menus;
};

// Lays out the rows in order. A row's menu must come before it. `context`
// owns the connections.
MenuBarParts buildMenuBar(QMenuBar &bar, const CommandTable &table, QObject &context);

} // namespace app
