// What a user runs into in everyday use: panels that stay reachable, the
// readout during the click question, clicks on panels, markers across chart
// switches, visible colours, Ctrl+C with a selection, window states and
// names for screen readers.
#include "chart/chartview.h"
#include "chart/palette.h"
#include "kernel/secondarywindow.h"
#include "points/markerpanel.h"
#include "points/pointlist.h"
#include "points/simplecombo.h"
#include "rf/conversions.h"
#include "support/appfixture.h"
#include "support/imageprobe.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

using namespace Qt::StringLiterals;

class EverydayTest : public AppFixture
{
protected:
    QPoint pixelOf(double x, double y)
    {
        return window().surface().frame().toPixel(QPointF(x, y)).toPoint();
    }
};

TEST_F(EverydayTest, PanelsStayWholeInsideTheWindowHoweverNarrow)
{
    start();
    for (const QSize size : {window().size(), QSize(560, 700), QSize(300, 500)}) {
        SCOPED_TRACE(size.width());
        window().resize(size);
        QApplication::processEvents();
        const QRect client = window().chartView()->rect();
        for (const char *name : {"Condition", "MouseMarkerFrame", "Markers"}) {
            SCOPED_TRACE(name);
            const QRect panel = child<QGroupBox>(name)->geometry();
            EXPECT_GE(panel.left(), 0);
            if (client.width() >= panel.width()) {
                EXPECT_LE(panel.right(), client.right());
            }
        }
    }
}

TEST_F(EverydayTest, ReadoutShowsTheClickedValueWhileTheQuestionIsOpen)
{
    startWithChart();
    QLabel *readout = window().mouseMarker();
    ChartView *view = window().chartView();
    QString shownWhileAsked;
    platform.onMessage = [&](const ScriptedPlatform::Message &) {
        // A real modal box takes the pointer from the chart.
        QDialog box(&window());
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(view, &leave);
        shownWhileAsked = readout->isVisible() ? readout->text() : QString();
    };
    platform.answer(Platform::Answer::Cancel);
    QTest::mouseMove(view, pixelOf(0, 0));
    QTest::mouseClick(view, Qt::LeftButton, {}, pixelOf(0, 0));
    EXPECT_TRUE(shownWhileAsked.contains(u"50"_s)) << shownWhileAsked.toStdString();
    EXPECT_TRUE(readout->isVisible());
    // Leaving the picture for real still hides it.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view, &leave);
    EXPECT_FALSE(readout->isVisible());
}

// While a question is open in its own modal loop, the window goes on
// showing every point and path, those drawn while another window was open
// included: what is painted (the window's backing store), not only the
// surface.
TEST_F(EverydayTest, PaintedWindowKeepsThePointsWhileAQuestionIsOpen)
{
    startWithChart();
    platform.dialogScripts.push_back(typeMarker(u"25"_s, u"-40"_s));
    action("Pset_Z")->trigger();
    const rf::Complex g = state().points[0].gamma;
    QImage painted;
    platform.onMessage = [&](const ScriptedPlatform::Message &) {
        QMessageBox box(&window());
        box.setText(u"question"_s);
        QTimer::singleShot(100, &box, [&] {
            painted = window().screen()->grabWindow(window().winId()).toImage();
            box.accept();
        });
        box.exec();
    };
    platform.answer(Platform::Answer::Cancel);
    QTest::mouseClick(window().chartView(), Qt::LeftButton, {}, pixelOf(0.5, 0.5));
    ASSERT_FALSE(painted.isNull());
    const QImage &picture = window().surface().image();
    const QPoint dot = pixelOf(g.re, g.im);
    const QPoint offset = window().chartView()->mapTo(&window(), QPoint(0, 0));
    int differing = 0;
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
            const QPoint p = dot + QPoint(dx, dy);
            differing += painted.pixel(p + offset) != picture.pixel(p);
        }
    EXPECT_EQ(differing, 0);
}

TEST_F(EverydayTest, ClicksOnPanelsAreNotClicksOnTheChart)
{
    start();
    for (const char *name : {"Label1", "Label5", "MouseMarkerFrame", "Markertype"}) {
        SCOPED_TRACE(name);
        QWidget *target = child<QWidget>(name);
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(platform.beeps, 0);
        EXPECT_TRUE(platform.messages.empty());
    }
}

TEST_F(EverydayTest, ChartSwitchKeepsEveryDotAndPathWhole)
{
    startWithChart();
    // 50 ohms sits on the real axis and the r = 1 circle of both grids; the
    // series resistor from it runs along the real axis.
    platform.dialogScripts.push_back(typeMarker(u"50"_s, u"0"_s));
    action("Pset_Z")->trigger();
    points::addPoint(state(), 150, 0, ValueKind::Impedance, u"[+ 100Ω]"_s, u"SR"_s);
    window().workbench().shell.redrawAtRatio(0.0);
    const ChartFrame &frame = window().surface().frame();
    // The rows of the dot and the path, clear of the numbers and labels
    // printed above them (text drawn twice is not the same pixels).
    const int top = int(frame.toPixel(QPointF(0, 0.025)).y());
    const int bottom = int(frame.toPixel(QPointF(0, -0.025)).y());
    for (const char *item : {"Y_chart", "I_chart", "Z_chart", "Z_chart"}) {
        SCOPED_TRACE(item);
        action(item)->trigger();
        const QImage switched = window().surface().image().copy();
        // The same points drawn on a fresh chart of that type.
        window().workbench().shell.redrawAtRatio(0.0);
        const QImage &fresh = window().surface().image();
        int differing = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = 0; x < fresh.width(); ++x)
                differing += switched.pixel(x, y) != fresh.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(EverydayTest, MarkerFifteenIsDrawnInAVisibleColour)
{
    startWithChart();
    for (int i = 0; i < 15; ++i)
        points::addPoint(state(), 1000 + i, 0, ValueKind::Impedance, QString(), QString());
    window().enablePointMenus();
    const QImage before = window().surface().image().copy();
    platform.dialogScripts.push_back(typeMarker(u"25"_s, u"25"_s));
    action("Pset_Z")->trigger();
    ASSERT_EQ(state().lastPoint, 15);
    const QColor grey = chart::paletteRgb(chart::kDarkGrey);
    EXPECT_GT(probe::newInk(before, window().surface().image(), grey), 10);
}

// The README's matching example: 100 ohms, parallel C down to 50 - j50,
// series L up the r = 1 circle of the grid to the centre. Point 2's path
// lies on a grid line all the way and must show in its own colour there.
TEST_F(EverydayTest, PathAlongAGridLineShowsInItsOwnColour)
{
    startWithChart();
    points::addPoint(state(), 100, 0, ValueKind::Impedance, QString(), QString());
    points::addPoint(state(), 50, -50, ValueKind::Impedance, u"[//1.5915pF]"_s, u"PC"_s);
    points::addPoint(state(), 50, 0, ValueKind::Impedance, u"[+ 7.9577nH]"_s, u"SL"_s);
    window().enablePointMenus();
    window().workbench().shell.redrawAtRatio(0.0);
    const QImage &image = window().surface().image();
    const QColor ink = chart::paletteRgb(chart::pointColour(2));
    const QColor grid = chart::paletteRgb(chart::kGreen);
    auto distance = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    };
    // Samples along the arc between the two dots (reactance -50 to 0 ohms).
    int shown = 0;
    const int samples = 20;
    for (int k = 1; k < samples; ++k) {
        const double x = -50.0 + 45.0 * k / samples; // reactance, ohms
        const rf::Complex g = rf::impedanceToGamma(50, x, state().zo);
        const QPoint c = window().surface().frame().toPixel(QPointF(g.re, g.im)).toPoint();
        // The pixel of the line nearest the sample: the one furthest from white.
        QColor line = Qt::white;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QColor p = image.pixelColor(c + QPoint(dx, dy));
                if (distance(p, Qt::white) > distance(line, Qt::white))
                    line = p;
            }
        shown += distance(line, ink) < distance(line, grid);
    }
    EXPECT_EQ(shown, samples - 1);
}

TEST_F(EverydayTest, CtrlCCopiesASelectionAndQuitsOtherwise)
{
    start();
    QLineEdit *box = child<QLineEdit>("frequency");
    box->setFocus();
    ASSERT_TRUE(waitFor("the frequency box to take the focus", [&] { return box->hasFocus(); }));
    box->selectAll();
    QApplication::clipboard()->clear();
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(platform.quitRequests, 0);
    EXPECT_EQ(QApplication::clipboard()->text(), box->text());
    box->deselect();
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(platform.quitRequests, 1);
}

TEST_F(EverydayTest, RestoringAMinimisedWindowWritesTheSettings)
{
    ChartWindow &w = start();
    w.showMinimized();
    ASSERT_TRUE(waitFor("the window to be minimised", [&] { return w.isMinimized(); }));
    QApplication::processEvents();
    QFile::remove(settingsPath());
    w.showNormal();
    EXPECT_TRUE(waitFor("the settings file", [&] { return QFile::exists(settingsPath()); }));
}

TEST_F(EverydayTest, ScreenReadersHearWhatEachControlHolds)
{
    start();
    auto nameOf = [](QWidget *w) {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        return a ? a->text(QAccessible::Name) : QString();
    };
    QStringList names;
    for (const char *name : {"frequency", "ZoReal", "ZoImag"})
        names << nameOf(child<QWidget>(name));
    names << nameOf(window().markerPanel()->findChild<QListWidget *>());
    EXPECT_EQ(names, (QStringList{u"Frequency in hertz"_s, u"Zo, real part in ohms"_s,
                                  u"Zo, imaginary part in ohms (sign shown before it)"_s,
                                  u"Marker list"_s}));
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 4);
}

// Labels and boxes whose text is the information are heard as that text,
// with what they are as the description.
TEST_F(EverydayTest, ScreenReadersHearTheValuesShown)
{
    startWithChart();
    platform.dialogScripts.push_back(typeMarker(u"100"_s, u"-25"_s));
    action("Pset_Z")->trigger();
    QTest::mouseMove(window().chartView(), pixelOf(0.2, -0.3));
    QLineEdit *active = window().markerPanel()->markerList->findChild<QLineEdit *>();
    ASSERT_NE(active, nullptr);
    struct Row
    {
        QWidget *widget;
        QString shown;
    };
    const Row rows[] = {
        {window().mouseMarker(), window().mouseMarker()->text()},
        {child<QLabel>("Zoj"), child<QLabel>("Zoj")->text()},
        {active, active->text()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.widget->objectName().toStdString());
        ASSERT_FALSE(row.shown.trimmed().isEmpty());
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(row.widget);
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->text(QAccessible::Name) == row.shown ||
                    a->text(QAccessible::Value) == row.shown)
            << a->text(QAccessible::Name).toStdString();
        EXPECT_FALSE(a->text(QAccessible::Description).isEmpty());
    }
}

TEST_F(EverydayTest, SecondaryWindowsAreTransientWithoutMinimiseAndStayOnScreen)
{
    start();
    bool checked = false;
    platform.dialogScripts.push_back([&](QDialog &d) {
        EXPECT_EQ(d.parentWidget(), &window());
        EXPECT_FALSE(d.windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(d.windowFlags() & Qt::WindowMaximizeButtonHint);
        // The caption fits beside a title bar's buttons.
        EXPECT_GT(d.width(), QFontMetrics(d.font()).horizontalAdvance(d.windowTitle()));
        checked = true;
    });
    action("Pset_S11")->trigger();
    EXPECT_TRUE(checked);

    QDialog dialog(&window(), kSecondaryWindowFlags);
    StayOnScreen stay;
    dialog.installEventFilter(&stay);
    dialog.show();
    dialog.setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(waitFor("the dialog to come back", [&] { return !dialog.isMinimized(); }));
    EXPECT_TRUE(dialog.isVisible());
}
