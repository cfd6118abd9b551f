// The five windows on the main window's corner (the three element windows
// and the two cursor windows) behave alike: they sit on the corner, Tab
// goes from box to box and on to the buttons without landing on a scroll
// bar, Enter presses the button that has the focus, and a bar is reached
// by a click and then stepped by its own keys.
#include "support/rotationfixture.h"

#include <QApplication>
#include <QScrollBar>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

struct Corner
{
    const char *item;
    const char *firstBox; // where typing starts
    int boxes; // Tab stops before the buttons
};

const Corner kCorners[] = {
    {"Rotate_SR", "ElementValue", 1},     {"Rotate_Z", "ElementValueRe", 2},
    {"Rotate_Line_W", "ElementValueZL", 2}, {"DrawSWRCircle", "SWRValue", 1},
    {"EraseSWRCircle", "SWRCircleList", 1},
};

class CornerWindowTest : public RotationFixture
{
protected:
    void SetUp() override
    {
        RotationFixture::SetUp();
        placeImpedance(30, 40);
        storeSwrCursor(u"2"_s);
    }

    void storeSwrCursor(const QString &value)
    {
        rotate("DrawSWRCircle", [value](QDialog &d) {
            auto *box = d.findChild<QLineEdit *>(u"SWRValue"_s);
            box->selectAll();
            QTest::keyClicks(box, value);
            QTest::keyClick(box, Qt::Key_Return);
            QTest::keyClick(&d, Qt::Key_Escape);
        });
    }

    // Opens `item` and runs `body` in its window.
    void open(const char *item, const std::function<void(QDialog &)> &body)
    {
        bool shown = false;
        rotate(item, [&](QDialog &d) {
            shown = true;
            body(d);
            if (d.isVisible())
                QTest::keyClick(&d, Qt::Key_Escape);
        });
        EXPECT_TRUE(shown) << item;
    }

    static QPushButton *button(QDialog &d, const char *name)
    {
        return d.findChild<QPushButton *>(QString::fromLatin1(name));
    }
};

TEST_F(CornerWindowTest, SitsOnTheCornerAndTabsFromBoxToBoxToTheButtons)
{
    for (const Corner &c : kCorners) {
        SCOPED_TRACE(c.item);
        open(c.item, [&](QDialog &d) {
            EXPECT_EQ(d.frameGeometry().bottomRight(), window().frameGeometry().bottomRight());
            QWidget *first = d.findChild<QWidget *>(QString::fromLatin1(c.firstBox));
            ASSERT_NE(first, nullptr);
            first->setFocus(Qt::TabFocusReason);
            QStringList visited{first->objectName()};
            const int stops = c.boxes + int(d.findChildren<QPushButton *>().size());
            for (int i = 1; i < stops; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QWidget *now = QApplication::focusWidget();
                ASSERT_NE(now, nullptr);
                EXPECT_EQ(qobject_cast<QScrollBar *>(now), nullptr)
                    << "Tab landed on " << now->objectName().toStdString();
                visited << now->objectName();
            }
            // The boxes in order, then every button.
            EXPECT_EQ(visited.size(), stops);
            for (int i = c.boxes; i < stops; ++i)
                EXPECT_TRUE(visited[i].startsWith(u"Command"_s))
                    << visited.join(u' ').toStdString();
        });
    }
}

// Enter on the focused button presses it: the way out closes the window
// and adds nothing, whatever the default button is.
TEST_F(CornerWindowTest, EnterPressesTheFocusedButton)
{
    for (const Corner &c : kCorners) {
        SCOPED_TRACE(c.item);
        const int points = state().lastPoint;
        const int cursors = state().lastSwrCursor;
        open(c.item, [&](QDialog &d) {
            const QList<QPushButton *> buttons = d.findChildren<QPushButton *>();
            QPushButton *out = buttons.back(); // "Cansel" or "Exit"
            ASSERT_TRUE(out->text() == u"Cansel"_s || out->text() == u"Exit"_s);
            out->setFocus(Qt::TabFocusReason);
            QTest::keyClick(out, Qt::Key_Return);
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(state().lastPoint, points);
        EXPECT_EQ(state().lastSwrCursor, cursors);
    }

    // And Set with the focus on it sets, the window staying open.
    open("DrawSWRCircle", [&](QDialog &d) {
        auto *box = d.findChild<QLineEdit *>(u"SWRValue"_s);
        box->selectAll();
        QTest::keyClicks(box, u"3"_s);
        button(d, "Command1")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button(d, "Command1"), Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_EQ(state().lastSwrCursor, 1);
    EXPECT_EQ(state().swrCursors[1], 3.0f);
}

TEST_F(CornerWindowTest, ScrollBarsAreReachedByMouseAndSteppedByTheirKeys)
{
    for (const Corner &c : kCorners) {
        SCOPED_TRACE(c.item);
        open(c.item, [&](QDialog &d) {
            for (QScrollBar *bar : d.findChildren<QScrollBar *>(Qt::FindDirectChildrenOnly)) {
                const int before = bar->value();
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->rect().center());
                EXPECT_EQ(QApplication::focusWidget(), bar);
                const int clicked = bar->value(); // a click on the groove pages
                QTest::keyClick(bar, Qt::Key_Down);
                EXPECT_EQ(bar->value(), std::min(clicked + 1, bar->maximum()))
                    << bar->objectName().toStdString() << " from " << before;
            }
        });
    }
}

} // namespace
