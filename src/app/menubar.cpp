/*
 * Turns the flat command table into nested menus in a single pass. Each row looks up its parent
 * among the menus built so far, and a row that is itself a menu is registered for the rows after
 * it. The returned maps hold plain pointers; the objects belong to the Qt menus and the bar.
 */
#include "app/menubar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace app {

MenuBarParts buildMenuBar(QMenuBar &bar, const CommandTable &table, QObject &context)
{
    MenuBarParts parts;
    // The group of the last item laid into each menu: a new one starts
    // after a separator named by it.
    QHash<QMenu *, QString> lastGroup;
    for (const Command &row : table) {
        QMenu *menu = row.menu.isEmpty() ? nullptr : parts.menus.value(row.menu);
        // A skipped menu row is never registered, so the rows under it are skipped in turn, each
        // with its own warning.
        if (!row.menu.isEmpty() && !menu) {
            qWarning("menu %s of %s comes after it", qUtf8Printable(row.menu),
                     qUtf8Printable(row.id));
            continue;
        }
        if (menu) {
            const auto last = lastGroup.constFind(menu);
            // Groups A, A, B give one separator, before B; the first item never gets one.
            if (last != lastGroup.constEnd() && *last != row.group) {
                QAction *separator = menu->addSeparator();
                separator->setObjectName(row.group);
                parts.actions.insert(row.group, separator);
            }
            lastGroup.insert(menu, row.group);
        }
        QAction *action = nullptr;
        if (row.kind == Command::Kind::Menu) {
            QMenu *opened = menu ? menu->addMenu(row.caption) : bar.addMenu(row.caption);
            opened->setObjectName(row.id);
            parts.menus.insert(row.id, opened);
            action = opened->menuAction();
        } else {
            action = menu ? menu->addAction(row.caption) : bar.addAction(row.caption);
            action->setShortcut(row.shortcut);
            action->setCheckable(row.checkable);
            action->setChecked(row.checked);
            // setChecked does not emit triggered, so moving a check mark from code does not run
            // the command.
            if (row.run)
                QObject::connect(action, &QAction::triggered, &context, row.run);
        }
        action->setObjectName(row.id);
        parts.actions.insert(row.id, action);
    }
    return parts;
}

} // namespace app
