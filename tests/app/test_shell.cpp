// The application shell as a user meets it: splash, main window, menu bar,
// shortcuts, and when the settings are written.
#include "app/splash.h"
#include "kernel/twips.h"
#include "support/appfixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {

// One value to a line, in the order chart type, three grid values, real and imaginary part of Zo,
// frequency, then window left, top, width and height. A positive number has a space where a minus
// sign would stand, and each line ends in CR LF. Tests compare the file with this byte for byte,
// so a change in number format fails them as surely as a changed default.
const QByteArray kDefaultSettings = " 0 \r\n 0.333333333333333 \r\n 1 \r\n 3 \r\n 50 \r\n 0 \r\n"
                                    " 1000000000 \r\n 0 \r\n 0 \r\n 9000 \r\n 6300 \r\n";

// Walks a menu into "caption" lines, submenus indented, separators as "-".
// The groups features add below the design's items: each has its own
// test, so the design's menus are compared without them.
bool isFeatureGroup(const QString &separator)
{
    // Matched by exact object name. A separator missing from this list counts as the design's own,
    // so describeMenu would print its group and the comparison with the expected menus would fail.
    static const QStringList groups = {u"MeasurementDash"_s, u"MeasurementMarkerDash"_s,
                                       u"MatchDash"_s,       u"BandDash"_s,
                                       u"DocumentDash"_s};
    return groups.contains(separator);
}

// Appends to out and calls itself for submenus, so the result is the menu read from top to bottom.
// A feature group runs from its separator to the next separator or the end of the menu, and unless
// withFeatures is set neither that separator nor the items after it are listed.
void describeMenu(const QMenu *menu, const QString &indent, QStringList &out,
                  bool withFeatures = false)
{
    // Local to each call: a submenu starts with nothing skipped, and a group inside it cannot hide
    // items of the menu above.
    bool skipping = false;
    for (const QAction *a : menu->actions()) {
        if (a->isSeparator()) {
            // Decided afresh at each separator, so one of the design's own ends a skipped group
            // and listing resumes after it.
            skipping = !withFeatures && isFeatureGroup(a->objectName());
            if (!skipping)
                out << indent + u"- "_s + a->objectName();
            continue;
        }
        // Leaves before the recursion below, so a skipped item takes its whole submenu with it.
        if (skipping)
            continue;
        QString line = indent + a->objectName() + u" \""_s + a->text() + u'"';
        // The portable form gives the same text on every platform and in every language, such as
        // Ctrl+Z, where the native form could differ.
        if (!a->shortcut().isEmpty())
            line += u" "_s + a->shortcut().toString(QKeySequence::PortableText);
        out << line;
        // The submenu's lines go in right after the line of the item that opens it, two spaces
        // deeper.
        if (a->menu())
            describeMenu(a->menu(), indent + u"  "_s, out, withFeatures);
    }
}

} // namespace

using ShellTest = AppFixture;

// Builds the application by hand and calls startUp itself, so that the splash can be examined
// before its timer has run out.
TEST_F(ShellTest, SplashShowsVersionCentredAndGivesWayToTheMainWindow)
{
    app = std::make_unique<Application>(platform, settingsPath());
    app->startUp();
    SplashWindow *splash = app->splash();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    // A disabled widget takes no mouse or keyboard input, so a click cannot act on the splash.
    EXPECT_FALSE(splash->isEnabled());
    EXPECT_EQ(splash->findChild<QLabel *>(u"VersionNo"_s)->text(), u"2.03"_s);
    EXPECT_EQ(splash->findChild<QLabel *>(u"Date_Time"_s)->text(), u"April.30.1996       "_s);
    EXPECT_EQ(splash->palette().color(QPalette::Window), QColor(255, 255, 224));
    EXPECT_EQ(splash->timer().interval(), 1000);
    // Window and screen centres are whole pixels, each rounded, hence the margin of two pixels
    // below instead of an exact match.
    const QPoint screenCentre = splash->screen()->geometry().center();
    EXPECT_LE(std::abs(splash->geometry().center().x() - screenCentre.x()), 2);
    EXPECT_LE(std::abs(splash->geometry().center().y() - screenCentre.y()), 2);
    // The main window must not exist yet: the wait below would otherwise end at once and prove
    // nothing about the timer.
    EXPECT_EQ(app->mainWindow(), nullptr);

    // The timer's second passes: the main window appears, the splash goes.
    ASSERT_TRUE(waitFor(
        "the main window", [&] { return app->mainWindow() != nullptr; }, 3000));
    EXPECT_EQ(app->splash(), nullptr);
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(state().chartReady);
}

TEST_F(ShellTest, FirstStartInAnEmptyDirectoryWritesTheDefaultSettings)
{
    ChartWindow &w = start();
    EXPECT_EQ(w.windowTitle(), u"Tarquil"_s);
    EXPECT_EQ(w.objectName(), u"Chart"_s);
    // Nothing has been moved, changed or closed at this point, so the file must come from starting
    // up alone.
    EXPECT_EQ(settingsFileText(), kDefaultSettings);
}

TEST_F(ShellTest, MenuBarHasEveryItemInOrder)
{
    ChartWindow &w = start();
    QStringList got;
    for (const QAction *top : w.menuBar()->actions()) {
        got << top->objectName() + u" \""_s + top->text() + u'"';
        // An entry without a menu, such as HardCopy, adds just its own line.
        if (top->menu())
            describeMenu(top->menu(), u"  "_s, got);
    }
    // Top-level entries have no indent, items two spaces, submenu items four. Object names,
    // captions and shortcuts are all compared literally, so a change to any of them in the program
    // has to be repeated here.
    const QStringList expected = {
        u"M_program \"Program\""_s,
        u"  All_Clear \"Clear\""_s,
        u"  All_End \"Quit\" Ctrl+C"_s,
        u"M_marker \"Marker\""_s,
        u"  Pset_Z \"Impedance R+jX\" Ctrl+Z"_s,
        u"  Pset_Y \"Admittance G-jB\" Ctrl+Y"_s,
        u"  Pset_S11 \"Reflection Coefficient\""_s,
        u"  - MarkerDash1"_s,
        u"  EraseMarker \"Erace marker\""_s,
        u"M_Rotate \"Rotate\""_s,
        u"  SerialElement \"Serial element\""_s,
        u"    Rotate_SX \"serial X\""_s,
        u"    Rotate_SC \"serial C\""_s,
        u"    Rotate_SL \"serial L\""_s,
        u"    Rotate_SR \"serial R\""_s,
        u"  PararelElement \"Parallel element\""_s,
        u"    Rotate_PX \"parallel X\""_s,
        u"    Rotare_PC \"parallel C\""_s,
        u"    Rotate_PL \"parallel L\""_s,
        u"    Rotate_PR \"parallel R\""_s,
        u"  ComplexElement \"Complex element\""_s,
        u"    Rotate_Z \"parallel Z\""_s,
        u"    Rotate_Y \"serial Y\""_s,
        u"  Rotate_Line \"connect Line\""_s,
        u"    Rotate_Line_M \"physical length [m]\""_s,
        u"    Rotate_Line_W \"electrical length [λ]\""_s,
        u"    Rotate_Line_P \"phase value [deg]\""_s,
        u"M_Circle \"Circle\""_s,
        u"  CircleConstR \"constant R\""_s,
        u"  CircleConstG \"constant G\""_s,
        u"  CircleConstX \"constant X\""_s,
        u"  CircleConstB \"constant B\""_s,
        u"  - CircleDash1"_s,
        u"  CircleConstSWR \"constant SWR\""_s,
        u"  - CircleDash2"_s,
        u"  EraseCarsor \"Erase circle\""_s,
        u"    EraseCircleR \"constant R\""_s,
        u"    EraseCircleG \"constant G\""_s,
        u"    EraseCircleX \"constant X\""_s,
        u"    EraseCircleB \"constant B\""_s,
        u"    - CircleDash3"_s,
        u"    EraseCircleSWR \"constant SWR\""_s,
        u"M_option \"Option\""_s,
        u"  Z_chart \"Impedance chart\""_s,
        u"  Y_chart \"Admittance chart\""_s,
        u"  I_chart \"Immittance chart\""_s,
        u"  - OptionDash1"_s,
        u"  SWRcursor \"SWR cursor\""_s,
        u"    DrawSWRCircle \"Draw\""_s,
        u"    EraseSWRCircle \"Erase\""_s,
        u"  Qcursor \"Q cursor\""_s,
        u"    DrawQcursor \"Draw\""_s,
        u"    EraseQcursor \"Erase\""_s,
        u"HardCopy \"Print\""_s,
        u"HelpMenu \"Help\""_s,
        u"  Help_Tarquil \"contents\""_s,
        u"  Info_Ver \"about\""_s,
    };
    // Comparing the whole list at once catches a missing, an additional and a moved item alike.
    EXPECT_EQ(got, expected);
}

// A feature's group comes after every item of its menu: once a menu has
// reached a feature's separator, no separator of the design's own follows.
TEST_F(ShellTest, FeatureGroupsComeBelowTheirMenusOwnItems)
{
    start();
    QStringList groups;
    for (const QAction *top : window().menuBar()->actions()) {
        if (!top->menu())
            continue;
        // Starts again for each top-level menu, since a feature group in one menu says nothing
        // about the next. Submenus are not entered here.
        bool inFeatures = false;
        for (const QAction *a : top->menu()->actions()) {
            if (!a->isSeparator())
                continue;
            const bool feature = isFeatureGroup(a->objectName());
            // Fails just for a design separator met after a feature one. OptionDash1 followed by
            // BandDash passes; BandDash followed by OptionDash1 fails at OptionDash1.
            EXPECT_TRUE(feature || !inFeatures)
                << a->objectName().toStdString() << " after a feature group";
            if (feature)
                groups << a->objectName();
            // Once true it stays true to the end of the menu, which lets several feature groups
            // follow one another.
            inFeatures = inFeatures || feature;
        }
    }
    // Without this the test would also pass if the feature groups were gone or renamed, as the
    // loop above would find nothing to object to. A new group needs its name both here and in
    // isFeatureGroup.
    for (const char *group :
         {"MeasurementDash", "MeasurementMarkerDash", "MatchDash", "BandDash", "DocumentDash"})
        EXPECT_TRUE(groups.contains(QLatin1StringView(group))) << group;
}

TEST_F(ShellTest, ItemsThatNeedAPointStartDisabled)
{
    start();
    // The trace puts the item's name into a failure message, which would otherwise show the same
    // line for each of them.
    for (const char *name : {"M_Rotate", "M_Circle", "EraseMarker", "EraseSWRCircle", "EraseQcursor"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(action(name)->isEnabled());
    }
    // The counterpart: a menu bar that was disabled altogether would satisfy the loop above.
    for (const char *name : {"M_program", "M_marker", "Pset_Z", "M_option", "Z_chart", "HardCopy"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(action(name)->isEnabled());
    }
}

TEST_F(ShellTest, ControlsCarryTheirNamesAndCaptions)
{
    start();
    EXPECT_NE(child<QWidget>("MainWindow"), nullptr);
    const std::pair<const char *, QString> labels[] = {
        {"Label1", u"frequency"_s}, {"Label3", u"Hz"_s}, {"Label2", u"Zo"_s},
        {"Zoj", u"+j"_s},           {"Label4", u"Ω"_s},  {"Label5", u"(ActiveMarker / List)"_s},
    };
    for (const auto &[name, text] : labels) {
        SCOPED_TRACE(name);
        // Checked with ASSERT because the next line dereferences the pointer. A missing label
        // therefore ends the test, and the controls after it are not looked at.
        ASSERT_NE(child<QLabel>(name), nullptr);
        EXPECT_EQ(child<QLabel>(name)->text(), text);
    }
    const std::pair<const char *, QString> frames[] = {
        {"Condition", u"Operating conditions"_s}, {"MouseMarkerFrame", u"Mouse Position"_s},
        {"Markers", u"Markers"_s}, {"Markertype", u"Marker Type"_s}};
    for (const auto &[name, title] : frames) {
        SCOPED_TRACE(name);
        ASSERT_NE(child<QGroupBox>(name), nullptr);
        EXPECT_EQ(child<QGroupBox>(name)->title(), title);
    }
    for (const char *name : {"frequency", "ZoReal", "ZoImag"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(child<QLineEdit>(name), nullptr);
        EXPECT_FALSE(child<QLineEdit>(name)->hasFrame());
    }
}

// A QLineEdit normally claims Ctrl+C for copying before shortcuts are considered, so the quit
// shortcut has to win over the box that has the focus.
TEST_F(ShellTest, QuitShortcutWorksWhileATextBoxHasTheFocus)
{
    ChartWindow &w = start();
    QLineEdit *box = child<QLineEdit>("frequency");
    box->setFocus();
    // Focus may arrive only after the window system has activated the window, so it is waited for
    // before the key is sent.
    ASSERT_TRUE(waitFor("the frequency box to take the focus", [&] { return box->hasFocus(); }));
    // Start-up has already written this file. With it removed, the text compared below must have
    // been written afresh.
    QFile::remove(settingsPath());
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    // The fixture's platform counts the request, and the test goes on running to look at the file
    // afterwards.
    EXPECT_EQ(platform.quitRequests, 1);
    EXPECT_EQ(settingsFileText(), kDefaultSettings);
    (void)w;
}

TEST_F(ShellTest, CloseBoxSavesAndQuits)
{
    ChartWindow &w = start();
    w.move(100, 80);
    QFile::remove(settingsPath());
    w.close();
    EXPECT_EQ(platform.quitRequests, 1);
    const QList<QByteArray> lines = settingsFileText().split('\n');
    // Splitting at the line feed leaves the carriage return on each piece and an empty piece after
    // the last line. The size check keeps the indexing below within bounds.
    ASSERT_GE(lines.size(), 11);
    // Positions are saved in twips, 1440 to the inch. At 96 dpi a pixel is 15 twips, so 100 pixels
    // across become 1500 and 80 down become 1200.
    EXPECT_EQ(lines[7], " 1500 \r");
    EXPECT_EQ(lines[8], " 1200 \r");
}

TEST_F(ShellTest, SettingsAreWrittenOnlyInTheNormalState)
{
    ChartWindow &w = start();
    QFile::remove(settingsPath());
    w.resize(700, 500);
    ASSERT_TRUE(waitFor("the settings file", [&] { return QFile::exists(settingsPath()); }));
    // The expected width is worked out at the window's own dpi: 700 pixels are 10500 twips at 96
    // dpi.
    EXPECT_DOUBLE_EQ(state().windowWidth, twips::fromPixels(700, twips::logicalDpi(&w)));

    QFile::remove(settingsPath());
    // Cleared so that the history compared below holds just what maximising causes.
    platform.pointerHistory.clear();
    w.showMaximized();
    ASSERT_TRUE(waitFor("the window to be maximised", [&] { return w.isMaximized(); }));
    // Delivers events still queued after the state change, so that a write or a second redraw they
    // trigger would be seen by the checks below.
    QApplication::processEvents();
    EXPECT_FALSE(QFile::exists(settingsPath())) << "a maximised window writes nothing";
    // A redraw shows the hourglass and then restores the pointer, so exactly one such pair means
    // exactly one redraw.
    EXPECT_EQ(platform.pointerHistory,
              (std::vector{Platform::Pointer::Hourglass, Platform::Pointer::Default}))
        << "it redraws at its new size, once";
    EXPECT_GT(w.surface().frame().pixelSize.height(), 500 * 0.9);
    w.quit();
    EXPECT_FALSE(QFile::exists(settingsPath())) << "quitting while maximised writes nothing";
}

TEST_F(ShellTest, MinimisedWindowNeitherRedrawsNorWrites)
{
    ChartWindow &w = start();
    QFile::remove(settingsPath());
    platform.pointerHistory.clear();
    w.showMinimized();
    // Lets the events of the state change arrive first; without it the checks below could pass
    // because nothing had been handled yet.
    QApplication::processEvents();
    EXPECT_FALSE(QFile::exists(settingsPath()));
    EXPECT_TRUE(platform.pointerHistory.empty()) << "no redraw ran";
}

TEST_F(ShellTest, RestartRestoresWhatWasSaved)
{
    // Written before start(), since the file is read during start-up. At 96 dpi the last four
    // lines give position 1500/15 = 100 and 1200/15 = 80, and size 10500/15 = 700 by 7200/15 =
    // 480.
    writeSettingsFile(" 2 \r\n 0.5 \r\n 1 \r\n 2 \r\n 75 \r\n-12.5 \r\n 2450000000 \r\n"
                      " 1500 \r\n 1200 \r\n 10500 \r\n 7200 \r\n");
    ChartWindow &w = start();
    EXPECT_EQ(w.pos(), QPoint(100, 80));
    EXPECT_EQ(w.size(), QSize(700, 480));
    EXPECT_EQ(state().chartType, ChartType::Immittance);
    EXPECT_TRUE(action("I_chart")->isChecked());
    EXPECT_FALSE(action("Z_chart")->isChecked());
    EXPECT_EQ(state().zo, (rf::Complex{75, -12.5}));
    EXPECT_EQ(state().frequencyHz, 2.45e9);
    EXPECT_EQ(state().gridValues[0], 0.5);
}

TEST_F(ShellTest, WindowSavedOffEveryScreenOpensOnOne)
{
    // At 15 twips to the pixel this puts the window 600000 pixels to the right and as many above
    // the origin, with an ordinary size.
    writeSettingsFile(" 0 \r\n 0.333333333333333 \r\n 1 \r\n 3 \r\n 50 \r\n 0 \r\n"
                      " 1000000000 \r\n 9000000 \r\n-9000000 \r\n 9000 \r\n 6300 \r\n");
    ChartWindow &w = start();
    // An overlap with the usable area of one screen is enough; the window need not lie wholly
    // inside it.
    bool onScreen = false;
    for (const QScreen *s : QGuiApplication::screens())
        onScreen = onScreen || s->availableGeometry().intersects(w.frameGeometry());
    EXPECT_TRUE(onScreen);
}

TEST_F(ShellTest, HugeSavedSizeOpensNoLargerThanTheScreen)
{
    // Each entry holds the last two lines of the file, width and then height, to be added to the
    // nine lines in the loop.
    const char *const sizes[] = {
        " 1500 \r\n 1E+30 \r\n", // height only
        " 1E+30 \r\n 6300 \r\n", // width only
        " 3.4E+38 \r\n 3.4E+38 \r\n",
        " 1500 \r\n 1E+300 \r\n", // beyond what the file keeps: both reset
    };
    for (const char *size : sizes) {
        SCOPED_TRACE(size);
        writeSettingsFile(QByteArray(" 0 \r\n 0.333333333333333 \r\n 1 \r\n 3 \r\n 50 \r\n 0 \r\n"
                                     " 1000000000 \r\n 0 \r\n 0 \r\n") +
                          size);
        ChartWindow &w = start();
        // The usable area, which leaves out space reserved for panels and the like.
        const QSize room = w.screen()->availableGeometry().size();
        EXPECT_LE(w.width(), room.width());
        EXPECT_LE(w.height(), room.height());
        const QSize surface = w.surface().image().size();
        // The image is measured in device pixels and the room in logical ones, so the room is
        // scaled: 1000 logical pixels allow 2000 at a ratio of 2.
        EXPECT_LE(surface.width(), room.width() * w.devicePixelRatio());
        EXPECT_LE(surface.height(), room.height() * w.devicePixelRatio());
        // What is saved next is the size the window really has.
        const QList<QByteArray> lines = settingsFileText().split('\n');
        ASSERT_GE(lines.size(), 11);
        const double dpi = twips::logicalDpi(&w);
        EXPECT_LE(lines[9].trimmed().toDouble(), twips::fromPixels(room.width(), dpi) + 1);
        EXPECT_LE(lines[10].trimmed().toDouble(), twips::fromPixels(room.height(), dpi) + 1);
        // Takes down this round's application before the next file is written and the next one
        // started.
        app.reset();
    }
}
