// The About window: its place beside the main window, its texts, and that
// it neither blocks the program nor opens twice.
#include "app/aboutwindow.h"
#include "kernel/twips.h"
#include "support/appfixture.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

class AboutTest : public AppFixture
{
protected:
    AboutWindow *about() { return window().findChild<AboutWindow *>(u"Info_Version"_s); }
    QString text(const char *label)
    {
        auto *l = about()->findChild<QLabel *>(QString::fromLatin1(label));
        return l ? l->text() : u"<missing>"_s;
    }
};

TEST_F(AboutTest, OpensBesideTheMainWindowWithTheVersionTexts)
{
    start();
    window().move(0, 0);
    action("Info_Ver")->trigger();
    ASSERT_NE(about(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about()));

    const double dpi = twips::logicalDpi(&window());
    EXPECT_EQ(about()->pos(), QPoint(twips::toPixels(2000, dpi), twips::toPixels(2000, dpi)));
    EXPECT_EQ(about()->windowTitle(), u"バージョン情報"_s);
    EXPECT_EQ(about()->palette().color(QPalette::Window), QColor(255, 255, 224));
    EXPECT_FALSE(about()->isModal());
    EXPECT_EQ(text("Label1"), u"Tarquil"_s);
    EXPECT_EQ(text("Label2"), u"Impedance Admittance calculator"_s);
    EXPECT_EQ(text("VersionNo"), u"2.03"_s);
    EXPECT_EQ(text("Date_Time"), u"April.30.1996       "_s);
    EXPECT_TRUE(about()->findChild<QLabel *>(u"Date_Time"_s)->alignment() & Qt::AlignHCenter);
    for (const char *own : {"Label4", "Label5", "Label6", "Label7", "Label8"})
        EXPECT_FALSE(text(own).trimmed().isEmpty()) << own;
    EXPECT_FALSE(about()->findChild<QLabel *>(u"Picture1"_s)->pixmap().isNull());

    // The main window stays usable while it is open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(window().isEnabled());
}

TEST_F(AboutTest, ChosenAgainTheSameWindowComesForwardAndOkUnloadsIt)
{
    start();
    window().move(40, 30);
    action("Info_Ver")->trigger();
    AboutWindow *first = about();
    ASSERT_NE(first, nullptr);
    // Moved by the user, and the main window moved too: a second "about"
    // neither loads nor places it again.
    first->move(300, 200);
    window().move(10, 10);
    window().activateWindow();
    ASSERT_TRUE(waitFor("the main window to be active",
                        [&] { return QApplication::activeWindow() == &window(); }));
    action("Info_Ver")->trigger();
    EXPECT_EQ(window().findChildren<AboutWindow *>().size(), 1);
    EXPECT_EQ(about(), first);
    EXPECT_EQ(first->pos(), QPoint(300, 200));
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(waitFor("the about window to come forward",
                        [&] { return QApplication::activeWindow() == first; }));

    QPointer<AboutWindow> closing(first);
    QTest::mouseClick(first->findChild<QPushButton *>(u"Command1"_s), Qt::LeftButton);
    EXPECT_FALSE(first->isVisible());
    // Chosen again before the closed one is gone: a fresh window, placed anew.
    action("Info_Ver")->trigger();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());
    ASSERT_EQ(window().findChildren<AboutWindow *>().size(), 1);
    const double dpi = twips::logicalDpi(&window());
    EXPECT_EQ(about()->pos(),
              window().pos() + QPoint(twips::toPixels(2000, dpi), twips::toPixels(2000, dpi)));
    EXPECT_TRUE(about()->isVisible());
}
