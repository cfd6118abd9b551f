// The command table the menus are built from: every row is an item of the
// window's menus as the table says, the rows that need a point follow the
// point list, and a feature's group lands below a menu's own items after a
// separator, leaving the rest of the bar as it was.
#include "app/commandtable.h"
#include "app/menubar.h"
#include "support/appfixture.h"

#include <QMenu>
#include <QMenuBar>

using namespace Qt::StringLiterals;

namespace {

// Every item of a menu as "name", separators as "- name", submenus indented.
QStringList items(const QMenu *menu, const QString &indent = {})
{
    QStringList out;
    for (const QAction *a : menu->actions()) {
        out << indent + (a->isSeparator() ? u"- "_s : QString()) + a->objectName();
        if (a->menu())
            out << items(a->menu(), indent + u"  "_s);
    }
    return out;
}

class CommandTableTest : public AppFixture
{
protected:
    void SetUp() override { start(); }
};

TEST_F(CommandTableTest, EveryRowIsItsItemAndTheRowsThatNeedAPointFollowThePoints)
{
    const CommandTable &table = window().commands();
    ASSERT_FALSE(table.empty());
    for (const Command &row : table) {
        SCOPED_TRACE(row.id.toStdString());
        QAction *a = window().action(row.id);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), row.caption);
        EXPECT_EQ(a->shortcut(), row.shortcut);
        EXPECT_EQ(a->isCheckable(), row.checkable);
        EXPECT_EQ(a->menu() != nullptr, row.kind == Command::Kind::Menu);
        const QMenu *in = row.menu.isEmpty() ? nullptr : window().menu(row.menu);
        EXPECT_TRUE(row.menu.isEmpty() ? window().menuBar()->actions().contains(a)
                                       : in && in->actions().contains(a));
        if (row.needsPoint) {
            EXPECT_FALSE(a->isEnabled());
        }
    }
    platform.dialogScripts.push_back(typeMarker(u"50"_s, u"20"_s));
    action("Pset_Z")->trigger();
    ASSERT_EQ(state().lastPoint, 0);
    for (const Command &row : table) {
        SCOPED_TRACE(row.id.toStdString());
        if (row.needsPoint) {
            EXPECT_TRUE(window().action(row.id)->isEnabled());
        }
    }
}

TEST_F(CommandTableTest, FeatureGroupGoesBelowAMenusItemsAfterItsSeparator)
{
    int opened = 0;
    CommandTable table = window().commands();
    const CommandTable feature = {
        {.id = u"OpenThing"_s,
         .caption = u"Open thing"_s,
         .menu = u"M_program"_s,
         .group = u"ThingDash"_s,
         .run = [&opened] { ++opened; }},
        {.id = u"CloseThing"_s,
         .caption = u"Close thing"_s,
         .menu = u"M_program"_s,
         .group = u"ThingDash"_s,
         .needsPoint = true,
         .run = [] {}},
        {.kind = Command::Kind::Menu,
         .id = u"ThingMenu"_s,
         .caption = u"Thing"_s,
         .menu = u"M_Rotate"_s,
         .group = u"RotateThingDash"_s},
        {.id = u"ThingItem"_s, .caption = u"to thing"_s, .menu = u"ThingMenu"_s, .run = [] {}},
    };
    table.insert(table.end(), feature.begin(), feature.end());

    QMenuBar bar;
    QObject context;
    const app::MenuBarParts parts = app::buildMenuBar(bar, table, context);

    // The design's items first, the program's own groups between, the new
    // group last.
    const QStringList program = items(parts.menus.value(u"M_program"_s));
    ASSERT_GE(program.size(), 5);
    EXPECT_EQ(program.first(2), (QStringList{u"All_Clear"_s, u"All_End"_s}));
    EXPECT_EQ(program.last(3), (QStringList{u"- ThingDash"_s, u"OpenThing"_s, u"CloseThing"_s}));
    const QStringList rotate = items(parts.menus.value(u"M_Rotate"_s));
    ASSERT_GE(rotate.size(), 3);
    EXPECT_EQ(rotate.mid(rotate.size() - 3),
              (QStringList{u"- RotateThingDash"_s, u"ThingMenu"_s, u"  ThingItem"_s}));
    EXPECT_EQ(rotate.mid(0, rotate.size() - 3), items(window().menu(u"M_Rotate"_s)));
    // The other menus, and the bar itself, are the window's own.
    ASSERT_EQ(bar.actions().size(), window().menuBar()->actions().size());
    for (int i = 0; i < bar.actions().size(); ++i) {
        const QAction *mine = bar.actions()[i];
        const QAction *own = window().menuBar()->actions()[i];
        EXPECT_EQ(mine->objectName(), own->objectName());
        if (mine->objectName() != u"M_program"_s && mine->objectName() != u"M_Rotate"_s &&
            mine->menu()) {
            EXPECT_EQ(items(mine->menu()), items(own->menu())) << mine->objectName().toStdString();
        }
    }
    parts.actions.value(u"OpenThing"_s)->trigger();
    EXPECT_EQ(opened, 1);
}

} // namespace
