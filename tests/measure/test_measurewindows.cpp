// The measurement as a user meets it: the menu items below the design's
// own, the trace on the chart through every kind of redraw, refusals that
// name the file and line and change nothing, the port of a two-port file,
// the From measurement window and a click on the trace.
#include "chart/chartimage.h"
#include "measure/frommeasurement.h"
#include "measure/portchoice.h"
#include "points/conditionpanel.h"
#include "points/simplecombo.h"
#include "support/appfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>

using namespace Qt::StringLiterals;
using testing_chart::coverageNear;

namespace {

// Five frequencies, S11 in RI against 50 ohms, the dip at 1 GHz.
const QByteArray kAntenna = "! antenna\n# GHz S RI R 50\n"
                            "0.9 0.5 0\n0.95 0.3 0.1\n1.0 0.05 0.02\n1.05 0.2 -0.3\n1.1 0.4 -0.4\n";

// Halfway along the trace's second segment, away from its labels.
const QPointF kOnTrace(0.175, 0.06);

bool isTraceInk(QRgb p)
{
    // The threshold lets partly covered edge pixels count as well, so the tests compare a count
    // with zero or with an earlier count, not with a fixed number.
    return testing_chart::coverage(p, chart::kTraceColour) > 0.3;
}

} // namespace

class MeasureWindowsTest : public AppFixture
{
protected:
    // The file is closed when the local QFile goes out of scope, so its text is on disk by the
    // time the caller opens the returned path.
    QString writeFile(const QString &name, const QByteArray &text)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    }

    // Queues the answer to the file dialog, then triggers the menu item. An empty path stands for
    // a cancelled dialog. A test whose file brings up a further dialog must queue that dialog's
    // script before calling this.
    void open(const QString &path)
    {
        platform.openFileNames.push_back(path);
        action("OpenMeasurement")->trigger();
    }

    // The point is given in Γ, real part in x and imaginary part in y, not in pixels.
    double traceAt(QPointF p) { return coverageNear(window().surface(), p, chart::kTraceColour); }
    int traceInk() { return testing_chart::countPixels(window().surface().image(), isTraceInk); }

    QPoint pixelOf(QPointF p) { return window().surface().frame().toPixel(p).toPoint(); }

    // Separators become "-", so one list comparison checks the order of the items and their
    // grouping together.
    static QStringList captions(QMenu *menu)
    {
        QStringList texts;
        for (QAction *a : menu->actions())
            texts << (a->isSeparator() ? u"-"_s : a->text());
        return texts;
    }
};

TEST_F(MeasureWindowsTest, CommandsFollowTheMenusOwnItemsAfterASeparator)
{
    start();
    // Other features' groups may follow; this one comes right after the
    // design's two items.
    EXPECT_EQ(captions(window().menu(u"M_program"_s)).mid(0, 5),
              (QStringList{u"Clear"_s, u"Quit"_s, u"-"_s, u"Open measurement..."_s,
                           u"Close measurement"_s}));
    const QStringList marker = captions(window().menu(u"M_marker"_s));
    ASSERT_GE(marker.size(), 2);
    // The item has to close the marker menu, straight after a separator, whatever stands above it.
    // The size check before this keeps the start index from going negative.
    EXPECT_EQ(marker.mid(marker.size() - 2), (QStringList{u"-"_s, u"From measurement..."_s}));
    // Without a measurement the filter still offers every case of the names.
    open({});
    ASSERT_EQ(platform.openFilters.size(), 1u);
    EXPECT_TRUE(platform.openFilters[0].contains(u"*.s1p"_s));
    EXPECT_TRUE(platform.openFilters[0].contains(u"*.S2P"_s));
    EXPECT_FALSE(window().measurement().isOpen());
}

TEST_F(MeasureWindowsTest, TraceSurvivesEveryRedrawAndCloseTakesItAway)
{
    startWithChart();
    // Nothing near this point has the trace's colour yet, so later readings come from the trace.
    // The point is the middle of the 950 MHz to 1 GHz segment: (0.3 + 0.05) / 2 = 0.175 and (0.1 +
    // 0.02) / 2 = 0.06.
    EXPECT_LT(traceAt(kOnTrace), 0.1);
    std::vector<QString> texts;
    window().surface().setTextHandler([&](const QPointF &, const QString &text, const QFont &,
                                          const QColor &) { texts.push_back(text); });
    EXPECT_FALSE(action("CloseMeasurement")->isEnabled());
    EXPECT_FALSE(action("FromMeasurement")->isEnabled());
    open(writeFile(u"antenna.s1p"_s, kAntenna));
    EXPECT_TRUE(action("CloseMeasurement")->isEnabled());
    EXPECT_TRUE(action("FromMeasurement")->isEnabled());
    EXPECT_GT(traceAt(kOnTrace), 0.4);
    // The band's two ends are labelled with an engineering prefix, so the file's 0.9 GHz reads
    // 900MHz.
    EXPECT_NE(std::find(texts.begin(), texts.end(), u"900MHz"_s), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), u"1.1GHz"_s), texts.end());
    // The handler holds a reference to the local texts, so it must not stay installed after the
    // test body ends.
    window().surface().setTextHandler({});

    // A marker on the trace's dip, then each way the chart is drawn again:
    // the trace comes back under the marker's ring.
    platform.dialogScripts.push_back(typeMarker(u"55.216"_s, u"2.215"_s));
    action("Pset_Z")->trigger();
    // The steps run in this order and build on one another: each starts from the chart the last
    // one left, and the erase step needs the marker placed above.
    struct Step
    {
        const char *name;
        std::function<void()> run;
    } steps[] = {
        {"resize", [&] { sizeChart(880, 420); }},
        {"admittance chart", [&] { action("Y_chart")->trigger(); }},
        {"impedance chart", [&] { action("Z_chart")->trigger(); }},
        {"erase marker",
         [&] {
             // The answer to the confirmation is queued before the action that asks for it.
             platform.answer(Platform::Answer::Ok);
             action("EraseMarker")->trigger();
         }},
        {"clear", [&] { action("All_Clear")->trigger(); }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.run();
        EXPECT_GT(traceAt(kOnTrace), 0.4);
    }
    // Clearing removes the markers but leaves the measurement open, which is why the trace was
    // still there after the last step.
    EXPECT_EQ(state().lastPoint, -1);

    action("CloseMeasurement")->trigger();
    EXPECT_FALSE(window().measurement().isOpen());
    // Counts over the whole image, so a remnant anywhere on the chart fails, not just one near the
    // sampled point.
    EXPECT_EQ(traceInk(), 0);
    EXPECT_FALSE(action("CloseMeasurement")->isEnabled());
    EXPECT_FALSE(action("FromMeasurement")->isEnabled());
}

TEST_F(MeasureWindowsTest, TraceMovesWithANewZo)
{
    startWithChart();
    // A 75 ohm file, matched: the centre of a 75 ohm chart, Γ 0.2 on a 50 ohm one.
    open(writeFile(u"matched.s1p"_s, "# MHz S RI R 75\n100 0 0\n200 0 0.2\n"));
    EXPECT_GT(traceAt({0.2, 0.0}), 0.4);
    ConditionPanel *panel = window().conditionPanel();
    // Selecting the old text makes the typed digits replace it, and Return commits the new value.
    panel->zoReal->selectAll();
    QTest::keyClicks(panel->zoReal, u"75"_s);
    QTest::keyClick(panel->zoReal, Qt::Key_Return);
    ASSERT_EQ(state().zo.re, 75.0);
    // With the chart's Zo equal to the file's reference, the trace runs through the S values
    // themselves, from 0 to j0.2, and this is its midpoint. The old place at 0.2 must be empty,
    // which shows that the trace moved and was not drawn a second time.
    EXPECT_GT(traceAt({0.0, 0.1}), 0.4);
    EXPECT_LT(traceAt({0.2, 0.0}), 0.1);
}

TEST_F(MeasureWindowsTest, RefusalsNameTheFileAndLineAndChangeNothing)
{
    startWithChart();
    open(writeFile(u"antenna.s1p"_s, kAntenna));
    // The count taken here is the reference for each refusal below: the trace must keep exactly
    // this many pixels.
    const int ink = traceInk();
    ASSERT_GT(ink, 0);
    struct Row
    {
        const char *name;
        QString path;
        QString expected;
    } rows[] = {
        {"bad number", writeFile(u"bad.s1p"_s, "# GHz S RI R 50\n1 0.1 0\n2 0.1 x\n"),
         u"bad.s1p, line 3"_s},
        {"not touchstone", writeFile(u"notes.S1P"_s, "hello\n"), u"notes.S1P"_s},
        {"missing", dir.filePath(u"gone.s1p"_s), u"gone.s1p"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const int beeps = platform.beeps;
        open(row.path);
        ASSERT_NE(platform.lastMessage(), nullptr);
        EXPECT_TRUE(platform.lastMessage()->text.contains(row.expected))
            << platform.lastMessage()->text.toStdString();
        EXPECT_EQ(platform.lastMessage()->style, Platform::StyleStop);
        // One beep for each refusal, counted from the value before the attempt because the counter
        // runs on through the rows.
        EXPECT_EQ(platform.beeps, beeps + 1);
        EXPECT_EQ(window().measurement().open()->fileName, u"antenna.s1p"_s);
        EXPECT_EQ(traceInk(), ink);
    }
}

TEST_F(MeasureWindowsTest, TwoPortFileShowsThePortTheUserPicks)
{
    startWithChart();
    const QString path =
        writeFile(u"amp.s2p"_s, "# GHz S RI R 50\n1 0.5 0 0.9 0 0.9 0 0.1 0.6\n2 0.5 0.1 0.9 0 "
                                "0.9 0 0.1 0.4\n");
    // Rejecting the port dialog abandons the whole opening; no port is taken by default.
    platform.dialogScripts.push_back([](QDialog &d) { d.reject(); });
    open(path);
    EXPECT_FALSE(window().measurement().isOpen());

    platform.dialogScripts.push_back([](QDialog &d) {
        auto &dialog = static_cast<measure::PortChoiceDialog &>(d);
        // A failed ASSERT in here leaves only the script, not the test, so the checks after
        // opening still run.
        ASSERT_EQ(dialog.ports()->count(), 2);
        EXPECT_EQ(dialog.ports()->itemText(1), u"S22 (port 2)"_s);
        dialog.ports()->setCurrentIndex(1);
        dialog.accept();
    });
    open(path);
    ASSERT_TRUE(window().measurement().isOpen());
    // Ports are counted from 0 here, while the dialog's text counts from 1.
    EXPECT_EQ(window().measurement().open()->port, 1);
    // A two-port row lists S11, S21, S12, S22. S22 goes from 0.1 + j0.6 to 0.1 + j0.4, with its
    // middle at 0.1 + j0.5; S11 would pass through 0.5 + j0.05, which has to stay empty.
    EXPECT_GT(traceAt({0.1, 0.5}), 0.4);
    EXPECT_LT(traceAt({0.5, 0.05}), 0.1);
}

TEST_F(MeasureWindowsTest, FromMeasurementSetsTheFrequencyAndPlacesTheValue)
{
    startWithChart();
    open(writeFile(u"antenna.s1p"_s, kAntenna));
    // Filled in by the script while the dialog is up and checked once the action has returned.
    QString snapped, interpolated, value;
    platform.dialogScripts.push_back([&](QDialog &d) {
        auto &w = static_cast<measure::FromMeasurementDialog &>(d);
        w.frequency()->selectAll();
        QTest::keyClicks(w.frequency(), u"1.02G"_s);
        // 1.02 GHz lies 20 MHz from the 1 GHz point and 30 MHz from the 1.05 GHz one, so it snaps
        // to 1 GHz.
        snapped = w.note()->text();
        QTest::mouseClick(w.interpolate(), Qt::LeftButton);
        interpolated = w.note()->text();
        // The second click turns interpolation off again, so that OK places the measured 1 GHz
        // point and not a value worked out at 1.02 GHz.
        QTest::mouseClick(w.interpolate(), Qt::LeftButton);
        value = w.value()->text();
        QTest::mouseClick(w.okButton(), Qt::LeftButton);
    });
    action("FromMeasurement")->trigger();
    EXPECT_EQ(snapped, u"Measured at 1GHz"_s);
    EXPECT_EQ(interpolated, u"Interpolated in Γ between 1GHz and 1.05GHz"_s);
    // Z of Γ 0.05 + j0.02 against 50 ohms is 55.216 + j2.2150 ohms; each of
    // the marker list's notations, numbered as the new point will be.
    const QStringList lines = value.split(u'\n');
    ASSERT_EQ(lines.size(), 5);
    // The digits are cut, not rounded: 50 * 0.9971 / 0.9029 is 55.2165 and shows as 55.216.
    EXPECT_EQ(lines[0], u" 0: 55.216 +j2.2150 Ω"_s);
    // This line gives Γ itself with engineering prefixes: 0.05 is 50m and 0.02 is 20m.
    EXPECT_EQ(lines[3], u" 0: 50m+j20mU"_s);
    EXPECT_EQ(state().frequencyHz, 1e9);
    ASSERT_EQ(state().lastPoint, 0);
    EXPECT_NEAR(state().points[0].gamma.re, 0.05, 1e-12);
    EXPECT_NEAR(state().points[0].gamma.im, 0.02, 1e-12);
    EXPECT_TRUE(action("EraseMarker")->isEnabled());
    // The placed point is also tied to the file, so its load can be had from the measurement and
    // not only as a fixed value.
    EXPECT_TRUE(window().measurement().measuredLoad(state(), 0));

    // With a point on the chart the frequency's question comes first; Cancel
    // keeps the frequency and places nothing.
    platform.dialogScripts.push_back([&](QDialog &d) {
        auto &w = static_cast<measure::FromMeasurementDialog &>(d);
        w.frequency()->setText(u"900M"_s);
        QTest::mouseClick(w.okButton(), Qt::LeftButton);
    });
    // Queued ahead of the action, since the question comes up while the action is still running.
    platform.answer(Platform::Answer::Cancel);
    action("FromMeasurement")->trigger();
    ASSERT_NE(platform.lastMessage(), nullptr);
    EXPECT_EQ(platform.lastMessage()->style, Platform::StyleExclamation);
    EXPECT_EQ(state().frequencyHz, 1e9);
    EXPECT_EQ(state().lastPoint, 0);
}

TEST_F(MeasureWindowsTest, FromMeasurementRefusesAFrequencyOutsideTheBand)
{
    startWithChart();
    open(writeFile(u"antenna.s1p"_s, kAntenna));
    QString note;
    platform.dialogScripts.push_back([&](QDialog &d) {
        auto &w = static_cast<measure::FromMeasurementDialog &>(d);
        // Interpolation has to be on for the refusal: without it 2 GHz would snap to the band's
        // upper end at 1.1 GHz.
        w.interpolate()->setChecked(true);
        w.frequency()->setText(u"2G"_s);
        note = w.note()->text();
        QTest::mouseClick(w.okButton(), Qt::LeftButton);
        // OK without a valid pick beeps and leaves the window open, so the script has to reject it
        // to end the dialog.
        EXPECT_TRUE(w.isVisible());
        d.reject();
    });
    action("FromMeasurement")->trigger();
    EXPECT_EQ(note, u"Outside the measured band (900MHz to 1.1GHz)"_s);
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(state().lastPoint, -1);
}

TEST_F(MeasureWindowsTest, ClickOnTheTraceAsksAndPlacesTheMeasuredValue)
{
    startWithChart();
    open(writeFile(u"antenna.s1p"_s, kAntenna));
    ChartView *view = window().chartView();
    QLabel *readout = window().mouseMarker();

    // Two pixels beside the 950 MHz point (200 pixels a unit).
    const QPoint near = pixelOf({0.3, 0.1}) + QPoint(0, 2);
    QTest::mouseMove(view, near);
    // Kept for comparison with the readout away from the trace, which must differ.
    const QString value = readout->text();
    auto *tag = view->findChild<QLabel *>(u"MeasuredFrequency"_s);
    ASSERT_NE(tag, nullptr);
    EXPECT_TRUE(tag->isVisible());
    EXPECT_EQ(tag->text(), u"950MHz measured"_s);
    // The tag must fit wholly inside the view, or part of its text would be cut off.
    EXPECT_TRUE(view->rect().contains(tag->geometry()));
    QTest::mouseMove(view, pixelOf({-0.5, 0.5}));
    EXPECT_FALSE(tag->isVisible());
    EXPECT_NE(readout->text(), value);
    // The tag is brought back first, so that its hiding below can only come from the leave event.
    QTest::mouseMove(view, near);
    EXPECT_TRUE(tag->isVisible());
    QEvent leave(QEvent::Leave);
    // sendEvent() delivers the event before it returns, so the tag's state can be checked at once.
    QApplication::sendEvent(view, &leave);
    EXPECT_FALSE(tag->isVisible());

    platform.answer(Platform::Answer::Ok);
    QTest::mouseClick(view, Qt::LeftButton, {}, near);
    ASSERT_NE(platform.lastMessage(), nullptr);
    EXPECT_EQ(platform.lastMessage()->text, u"マウスマーカをマーカリストに追加しますか"_s);
    ASSERT_EQ(state().lastPoint, 0);
    // The tolerance tells the file's value from the clicked one: the click was two pixels off,
    // which is 0.01 in Γ, far more than 1e-12.
    EXPECT_NEAR(state().points[0].gamma.re, 0.3, 1e-12);
    EXPECT_NEAR(state().points[0].gamma.im, 0.1, 1e-12);
    EXPECT_EQ(state().frequencyHz, 0.95e9);

    // Off the trace a click is the ordinary one: the clicked value.
    platform.answer(Platform::Answer::Ok);
    QTest::mouseClick(view, Qt::LeftButton, {}, pixelOf({-0.5, 0.5}));
    ASSERT_EQ(state().lastPoint, 1);
    // The click falls on a whole pixel, 0.005 wide in Γ, so the value is only near the one aimed
    // at.
    EXPECT_NEAR(state().points[1].gamma.re, -0.5, 0.01);
    // An ordinary point leaves the frequency as the measured point set it, and is not tied to the
    // file.
    EXPECT_EQ(state().frequencyHz, 0.95e9);
    EXPECT_FALSE(window().measurement().measuredLoad(state(), 1));
}

TEST_F(MeasureWindowsTest, PrintedPageCarriesTheTrace)
{
    startWithChart();
    open(writeFile(u"antenna.s1p"_s, kAntenna));
    const int ink = traceInk();
    action("HardCopy")->trigger();
    ASSERT_EQ(platform.printedPages.size(), 1u);
    // Only the presence of the trace is checked on the page; its pixel count is not compared with
    // the screen's.
    EXPECT_GT(testing_chart::countPixels(platform.printedPages[0], isTraceInk), 0);
    // Printing must leave the chart on screen as it was.
    EXPECT_EQ(traceInk(), ink);
}
