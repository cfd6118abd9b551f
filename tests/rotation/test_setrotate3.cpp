// The line window through the Rotate menu: what it shows, the scroll texts,
// the impedance check (always) and the length check (after a Set), the line
// sections it commits against the textbook line formula, the arcs on the
// chart, and a committed section read back from its label.
#include "pairwindowfixture.h"

#include "chart/chartsurface.h"
#include "chart/sweeps.h"
#include "kernel/appstate.h"
#include "rf/lineimpedance.h"
#include "rotation/linelabel.h"

#include <numbers>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Speed of light over frequency gives 0.299792458 m. The expected metre lengths below rest on it:
// a thousandth of it is one step of the metre bar, and ten times it is that bar's upper limit.
constexpr double kWavelength = 299792458.0 / 1e9; // at the default 1 GHz

// The input impedance of a lossless line, worked out the textbook way.
Cx inputImpedance(Cx load, double z0, double wavelengths)
{
    // At a quarter wave the tangent is huge but finite, since pi is rounded, so the formula still
    // works without a special case: 50 ohms from 100 comes out as 50 * 50 / 100 = 25. A negative
    // length gives a negative tangent and so turns the other way.
    const double t = std::tan(2.0 * std::numbers::pi * wavelengths);
    // With z0 at 0 the numerator is 0, and the quotient is 0 as long as load * t is not. A zero
    // length with zero ohms would be 0 / 0, so that pair must not be passed in.
    return z0 * (load + Cx(0, z0 * t)) / (z0 + Cx(0, 1) * load * t);
}

const char *itemFor(const QString &code)
{
    // A code other than LM and LW falls through to the phase item, so a mistyped code opens the
    // degree window instead of failing here.
    return code == u"LM"_s ? "Rotate_Line_M" : code == u"LW"_s ? "Rotate_Line_W" : "Rotate_Line_P";
}

// Opens the line window by its two-letter code and hands it to a script that works the boxes, bars
// and buttons. In these scripts Command1 is Set, Command2 is Close and Command3 is Cancel.
class SetRotate3Test : public PairWindowFixture
{
protected:
    void rotateLine(const QString &code, ScriptedPlatform::DialogScript script)
    {
        rotate(itemFor(code), std::move(script));
    }

    // Types both values, presses Set, then Close.
    void commitLine(const QString &code, const QString &impedance, const QString &length)
    {
        // The script captures the arguments by reference, which holds only because it runs before
        // rotateLine returns.
        rotateLine(code, [&](QDialog &d) {
            type(box(d, "ElementValueZL"), impedance);
            type(box(d, "ElementValueLn"), length);
            click(button(d, "Command1"));
            click(button(d, "Command2"));
        });
    }
};

// Opens the window once for each of the three length units and compares the freshly opened state,
// before any input. Only the unit text and the range of the length bar differ between them.
TEST_F(SetRotate3Test, LoadShowsTheLineAndItsScales)
{
    placeImpedance(100, 0);
    struct Case
    {
        QString code, unit;
        int min, max;
    };
    for (const Case &c : {Case{u"LM"_s, u"m"_s, 0, 10000}, Case{u"LW"_s, u"λ"_s, 0, 200},
                          Case{u"LP"_s, u"deg"_s, -180, 180}}) {
        SCOPED_TRACE(c.code.toStdString());
        // Shows that the script ran at all. Without it, a window that never opened would skip the
        // expectations inside and the test would pass.
        bool ran = false;
        rotateLine(c.code, [&](QDialog &d) {
            ran = true;
            EXPECT_EQ(d.objectName(), u"SetRotate3"_s);
            EXPECT_EQ(d.windowTitle(), u"Rotate poat extention"_s);
            EXPECT_EQ(d.frameGeometry().bottomRight(), window().frameGeometry().bottomRight());
            // Nothing to minimise or maximise; the close box window managers
            // keep anyway is the window's Cancel.
            EXPECT_FALSE(d.windowFlags() &
                         (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
            EXPECT_EQ(labelText(d, "Marker"), entries().front());
            EXPECT_EQ(labelText(d, "SimbolSP"), u"Port extention with line"_s);
            EXPECT_EQ(labelText(d, "LineImpedance"), u"Line impedance"_s);
            EXPECT_EQ(labelText(d, "LineUnit"), u"Ω"_s);
            EXPECT_EQ(labelText(d, "Length"), u"Length"_s);
            EXPECT_EQ(labelText(d, "Unit"), c.unit);
            // The impedance box shows Zo while its bar stands at 0.
            EXPECT_EQ(box(d, "ElementValueZL")->text(), u"50"_s);
            EXPECT_EQ(box(d, "ElementValueLn")->text(), u"0"_s);
            EXPECT_EQ(bar(d, "VScroll1")->minimum(), 0);
            EXPECT_EQ(bar(d, "VScroll1")->maximum(), 10000);
            EXPECT_EQ(bar(d, "VScroll2")->minimum(), c.min);
            EXPECT_EQ(bar(d, "VScroll2")->maximum(), c.max);
            for (const char *name : {"VScroll1", "VScroll2"}) {
                EXPECT_EQ(bar(d, name)->value(), 0);
                EXPECT_EQ(bar(d, name)->pageStep(), 10);
                EXPECT_EQ(bar(d, name)->singleStep(), 1);
            }
            EXPECT_TRUE(isDefault(d, "Command1"));
            // The third rotation cell carries the line itself: its impedance in ohms as the real
            // part, its length in metres as the imaginary part. It starts with the 50 and 0 that
            // the boxes show.
            EXPECT_EQ(state().rotationCells[2], (rf::Complex{50, 0}));
            click(button(d, "Command3"));
        });
        EXPECT_TRUE(ran);
    }
}

// Moves one bar at a time and reads the text it writes into its box, then cancels, so each case
// starts from a newly opened window on the same point.
TEST_F(SetRotate3Test, ScrollBarsWriteTheirTexts)
{
    placeImpedance(100, 0);
    struct Case
    {
        QString code;
        const char *bar, *box;
        int position;
        QString text;
    };
    // One step is 5 ohms, a two-hundredth of a wavelength, one degree, or a thousandth of a
    // wavelength in metres. So position 200 gives 1k, 50 gives 50 / 200 = .25, and 1 in metres
    // gives 0.29979 mm, written 299.79u. Blanks are part of the expected text.
    const Case cases[] = {
        {u"LW"_s, "VScroll1", "ElementValueZL", 1, u"5 "_s},
        {u"LW"_s, "VScroll1", "ElementValueZL", 200, u"1k"_s},
        {u"LW"_s, "VScroll2", "ElementValueLn", 50, u" .25"_s},
        {u"LW"_s, "VScroll2", "ElementValueLn", 3, u" .015"_s},
        {u"LW"_s, "VScroll2", "ElementValueLn", 200, u" 1"_s},
        {u"LP"_s, "VScroll2", "ElementValueLn", 45, u" 45"_s},
        {u"LP"_s, "VScroll2", "ElementValueLn", -30, u"-30"_s},
        {u"LM"_s, "VScroll2", "ElementValueLn", 1, u"299.79u"_s},
        {u"LM"_s, "VScroll2", "ElementValueLn", 1000, u"299.79m"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        rotateLine(c.code, [&](QDialog &d) {
            const QImage before = chart();
            bar(d, c.bar)->setValue(c.position);
            EXPECT_EQ(box(d, c.box)->text(), c.text);
            // Moving a bar only changes the text. Nothing is drawn before Set.
            EXPECT_EQ(chart(), before);
            click(button(d, "Command3"));
        });
    }
    rotateLine(u"LW"_s, [&](QDialog &d) {
        // The down arrow raises the value, here from 0 to 1, which is 1 / 200 = .005 wavelengths.
        stepDown(bar(d, "VScroll2"));
        EXPECT_EQ(box(d, "ElementValueLn")->text(), u" .005"_s);
        click(button(d, "Command3"));
    });
}

// Types into a box and leaves it, which runs the check. A value within the scale moves the bar and
// keeps its text; one outside goes to the nearer limit, replaces the text and beeps once.
TEST_F(SetRotate3Test, ChecksPullToTheLimitsAndKeepTheTypedText)
{
    placeImpedance(100, 0);
    // One typed value with the bar position, the number of beeps and the box text expected after
    // leaving the box.
    struct Case
    {
        const char *name;
        QString code;
        bool afterSet;
        const char *box, *bar;
        QString typed;
        int position, beeps;
        QString shown;
        int preset = 0; // where the bar stands before the typing
    };
    // Positions are the value over the step, rounded: 12.3 / 5 = 2.46 gives 2, .1 / .005 gives 20,
    // and 1.5 m / 0.299792458 mm = 5003.46 gives 5003. 100k ohms lies above 10000 * 5 = 50k and is
    // pulled there.
    const Case cases[] = {
        {"impedance checked before any Set", u"LW"_s, false, "ElementValueZL", "VScroll1",
         u"12.3"_s, 2, 0, u"12.3"_s},
        {"impedance above the scale", u"LW"_s, false, "ElementValueZL", "VScroll1", u"100k"_s,
         10000, 1, u"50k"_s},
        {"negative impedance", u"LW"_s, false, "ElementValueZL", "VScroll1", u"-5"_s, 0, 1,
         u"0 "_s},
        {"length not checked before a Set", u"LW"_s, false, "ElementValueLn", "VScroll2", u"3"_s, 0,
         0, u"3"_s},
        {"wavelengths on the bar", u"LW"_s, true, "ElementValueLn", "VScroll2", u".1"_s, 20, 0,
         u".1"_s},
        {"wavelengths above one", u"LW"_s, true, "ElementValueLn", "VScroll2", u"1.5"_s, 200, 1,
         u"1 "_s},
        {"half a degree goes to the even one", u"LP"_s, true, "ElementValueLn", "VScroll2",
         u"12.5"_s, 12, 0, u"12.5"_s},
        {"phase below -180", u"LP"_s, true, "ElementValueLn", "VScroll2", u"-200"_s, -180, 1,
         u"-180 "_s},
        // Ten wavelengths are 2.99792458 m, and the bar reaches as far.
        {"metres pulled to ten wavelengths", u"LM"_s, true, "ElementValueLn", "VScroll2", u"5"_s,
         10000, 1, u"2.9979 "_s, 500},
        {"metres within ten wavelengths", u"LM"_s, true, "ElementValueLn", "VScroll2", u"1.5"_s,
         5003, 0, u"1.5"_s, 500},
        {"metres as millimetres", u"LM"_s, true, "ElementValueLn", "VScroll2", u"150mm"_s, 500, 0,
         u"150mm"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rotateLine(c.code, [&](QDialog &d) {
            // The length is checked only once a Set has been done. The boxes still hold 50 and 0
            // here, so this Set turns the check on without moving the point.
            if (c.afterSet)
                click(button(d, "Command1"));
            bar(d, c.bar)->setValue(c.preset);
            // Counted after the Set and the preset, so that only beeps from typing and leaving the
            // box are compared.
            const int beeps = platform.beeps;
            type(box(d, c.box), c.typed);
            leave(box(d, c.box));
            EXPECT_EQ(bar(d, c.bar)->value(), c.position);
            EXPECT_EQ(box(d, c.box)->text(), c.shown);
            EXPECT_EQ(platform.beeps - beeps, c.beeps);
            click(button(d, "Command3"));
        });
    }
}

// Set by the Enter key takes the impedance from its box even when it lies beyond the bar's 50k,
// while a length above the limit has already been pulled back.
TEST_F(SetRotate3Test, SetUsesTheImpedanceAsTypedAndChecksTheLength)
{
    placeImpedance(100, 0);
    rotateLine(u"LW"_s, [&](QDialog &d) {
        click(button(d, "Command1")); // a first Set: the length check is on
        // Enter keeps the focus in the box, so only Set's own checks run.
        const int beeps = platform.beeps;
        type(box(d, "ElementValueLn"), u"2"_s);
        type(box(d, "ElementValueZL"), u"100k"_s); // leaving the length checks it
        EXPECT_EQ(platform.beeps, beeps + 1);      // pulled to 1
        // Set is the default button, so Enter presses it.
        QTest::keyClick(box(d, "ElementValueZL"), Qt::Key_Return);
        EXPECT_EQ(platform.beeps, beeps + 1);
        EXPECT_EQ(box(d, "ElementValueZL")->text(), u"100k"_s);
        // The impedance box was never left, so no check moved its bar.
        EXPECT_EQ(bar(d, "VScroll1")->value(), 0);
        // The value texts are padded with blanks to ten characters, so the comparison must include
        // the blanks.
        EXPECT_EQ(state().rotationState.valueTextA, u"100k      "_s);
        EXPECT_EQ(state().rotationState.valueTextB, u"1         "_s);
        // 100k is stored as typed. Had the impedance box been checked, this would read 50000.
        EXPECT_EQ(state().rotationCells[2].re, 100000.0);
        // The length was pulled to one wavelength and is stored in metres, about 0.29979.
        EXPECT_NEAR(state().rotationCells[2].im, kWavelength, 1e-15);
        click(button(d, "Command3"));
    });
}

struct Section
{
    const char *name;
    QString code;
    Cx start;
    QString impedance, length;
    double z0, wavelengths;
    QString label;
};

// Places a new start point for each section, commits the section from it and compares the stored
// impedance with inputImpedance, which shares no code with the program.
TEST_F(SetRotate3Test, CommittedSectionsMatchTheLineFormula)
{
    // The order matters: section k, counted from 0, starts at point 2k and ends at point 2k + 1,
    // and the checks after the loop pick results by these numbers. New sections belong at the end.
    const Section sections[] = {
        {"quarter wave of 50 from 100",
         u"LW"_s,
         {100, 0},
         u"50"_s,
         u".25"_s,
         50,
         0.25,
         u"[50Ω/.25λ]"_s},
        {"quarter-wave transformer 100 to 50",
         u"LW"_s,
         {100, 0},
         u"70.71"_s,
         u"250m"_s,
         70.71,
         0.25,
         u"[70.71Ω/250mλ]"_s},
        {"45 degrees turn toward the generator",
         u"LP"_s,
         {100, 0},
         u"50"_s,
         u"45"_s,
         50,
         0.125,
         u"[50Ω/45deg]"_s},
        {"negative phase turns back",
         u"LP"_s,
         {100, 0},
         u"50"_s,
         u"-45"_s,
         50,
         -0.125,
         u"[50Ω/-45deg]"_s},
        {"metres with a milli prefix",
         u"LM"_s,
         {30, 20},
         u"75"_s,
         u"100m"_s,
         75,
         0.1 / kWavelength,
         u"[75Ω/100mm]"_s},
        {"open stub of an eighth wave",
         u"LW"_s,
         {1e30, 0},
         u"50"_s,
         u".125"_s,
         50,
         0.125,
         u"[50Ω/.125λ]"_s},
        {"zero line impedance shorts at any length",
         u"LW"_s,
         {80, 40},
         u"0"_s,
         u".1"_s,
         0,
         0.1,
         u"[0Ω/.1λ]"_s},
    };
    for (const Section &s : sections) {
        SCOPED_TRACE(s.name);
        placeImpedance(s.start.real(), s.start.imag());
        const int start = state().activePoint;
        // The formula starts from the impedance read back from the point rather than the one asked
        // for, so any rounding in storing the start does not count as an error of the line.
        const Cx startZ = storedImpedance(start);
        commitLine(s.code, s.impedance, s.length);
        // An assertion, because the lines below use the new point's index. Without a new point
        // they would compare the start with the result.
        ASSERT_EQ(state().lastPoint, start + 1);
        const int p = state().lastPoint;
        const ChartPoint &point = state().points[std::size_t(p)];
        const Cx expected = inputImpedance(startZ, s.z0, s.wavelengths);
        // A line of zero ohms has to give an exact short circuit, so no tolerance is allowed.
        if (s.z0 == 0.0)
            EXPECT_EQ(storedImpedance(p), Cx(0, 0));
        else
            expectNear(storedImpedance(p), expected);
        EXPECT_EQ(point.parent, start);
        EXPECT_EQ(point.opCode, s.code);
        // The label field can be longer than its text; only the first labelLength characters
        // count.
        EXPECT_EQ(point.label.left(point.labelLength), s.label);
        EXPECT_EQ(state().activePoint, p);
        EXPECT_EQ(window().markerPanel()->markerList->currentIndex(), p);
    }
    // Textbook results by name: 100 through a quarter wave of 50 is 25, and
    // of 70.71 is 50; 45 degrees of 50 turn 100 into 40 -/+ j30; an open
    // eighth-wave stub is -j50.
    expectNear(storedImpedance(1), {25, 0});
    // 70.71 squared over 100 is 49.999, not 50, so the expected value is computed rather than
    // rounded.
    expectNear(storedImpedance(3), {70.71 * 70.71 / 100, 0});
    expectNear(storedImpedance(5), {40, -30});
    expectNear(storedImpedance(7), {40, 30});
    // The real part should be practically 0, so the distance is measured in ohms as a whole
    // instead of part by part.
    EXPECT_LT(std::abs(storedImpedance(11) - Cx(0, -50)), 1e-6);
}

// Sets a positive and then a negative phase and probes the chart at two mirrored spots: one must
// carry the arc, the other must be free of it.
TEST_F(SetRotate3Test, PhaseSignDecidesWhichWayTheArcTurns)
{
    // From 100 ohms (gamma 1/3) a line turns gamma clockwise; a negative
    // phase turns it the other way. Halfway through 45 degrees the arc
    // stands 45 degrees off the real axis.
    placeImpedance(100, 0);
    const PaletteIndex colour = 1;
    // Gamma of 100 ohms is (100 - 50) / (100 + 50) = 1/3. A 45 degree line turns it by twice that,
    // 90 degrees, so the middle of the arc lies at -45 degrees.
    const Cx below = std::polar(1.0 / 3.0, -std::numbers::pi / 4);
    const Cx above = std::conj(below);
    for (const auto &[length, on, off] :
         {std::tuple{u"45"_s, below, above}, std::tuple{u"-45"_s, above, below}}) {
        SCOPED_TRACE(length.toStdString());
        rotateLine(u"LP"_s, [&](QDialog &d) {
            type(box(d, "ElementValueLn"), length);
            click(button(d, "Command1"));
            EXPECT_TRUE(inkAt(on, colour));
            EXPECT_FALSE(inkAt(off, colour));
            // Cancel has to take the arc away, since the second round expects no ink where the
            // first one drew.
            click(button(d, "Command3"));
        });
    }
}

// Sets two different lengths in one window. The second Set must remove the first arc before
// drawing its own, and Cancel must then leave the chart as it was.
TEST_F(SetRotate3Test, ReSetLeavesOnlyTheSecondArcAndCanselErasesIt)
{
    placeImpedance(100, 0);
    const QImage before = chart();
    const PaletteIndex colour = 1;
    // The first arc runs from 0 to -240 degrees and the second from 0 to +120, so both end at the
    // same spot. -150 lies only on the first and 60 only on the second, which tells them apart.
    const Cx onFirstOnly = std::polar(1.0 / 3.0, -150.0 * std::numbers::pi / 180);
    const Cx onSecond = std::polar(1.0 / 3.0, 60.0 * std::numbers::pi / 180);
    rotateLine(u"LP"_s, [&](QDialog &d) {
        type(box(d, "ElementValueLn"), u"120"_s); // gamma turns by -240 degrees
        click(button(d, "Command1"));
        EXPECT_TRUE(inkAt(onFirstOnly, colour));
        type(box(d, "ElementValueLn"), u"-60"_s); // by +120 degrees
        click(button(d, "Command1"));
        EXPECT_FALSE(inkAt(onFirstOnly, colour));
        EXPECT_TRUE(inkAt(onSecond, colour));
        // The black ink at 120 degrees stands where the second line ends.
        EXPECT_TRUE(inkAt(std::polar(1.0 / 3.0, 120.0 * std::numbers::pi / 180), chart::kBlack));
        // -60 degrees is -60 / 360 of a wavelength, a negative length in metres.
        EXPECT_NEAR(state().rotationCells[2].im, -kWavelength / 6, 1e-15);
        click(button(d, "Command3"));
    });
    EXPECT_EQ(state().lastPoint, 0);
    EXPECT_EQ(newlyInked(before), 0);
}

// Closes the window in three ways that leave the point where it was, one after the other on the
// same single point. None of them may add a point or a marker entry.
TEST_F(SetRotate3Test, ClosingWithoutAMovedPointAddsNothing)
{
    placeImpedance(100, 0);
    const std::function<void(QDialog &)> closes[] = {
        [](QDialog &d) { click(button(d, "Command2")); },
        [](QDialog &d) { click(button(d, "Command3")); },
        // A Set with the length 0: the line has no length.
        [this](QDialog &d) {
            click(button(d, "Command1"));
            EXPECT_TRUE(state().rotationState.setDone);
            // The second cell holds the end of the line and the first its start. Equal cells mean
            // there is nothing to commit, even though a Set was done.
            EXPECT_EQ(state().rotationCells[1], state().rotationCells[0]);
            click(button(d, "Command2"));
        },
    };
    for (const auto &close : closes) {
        rotateLine(u"LW"_s, close);
        EXPECT_EQ(state().lastPoint, 0);
        EXPECT_EQ(entries().size(), 1);
    }
}

// A line of no length leaves the impedance where it is, whatever its line
// impedance: with 0 ohms the formula gives the short circuit instead, and a
// stroke drawn there would never be erased, the end being the start.
TEST_F(SetRotate3Test, LineOfNoLengthDrawsNoStrokeEvenAtZeroOhms)
{
    placeImpedance(50, 50); // gamma 0.2 + j0.4
    const PaletteIndex colour = 1;
    // The start has gamma 0.2 + j0.4 and the short circuit -1, so halfway between them is (-0.8 +
    // j0.4) / 2. A stray stroke would pass here.
    const Cx towardsShort(-0.4, 0.2); // halfway to the short circuit
    rotateLine(u"LM"_s, [&](QDialog &d) {
        type(box(d, "ElementValueZL"), u"0"_s);
        click(button(d, "Command1"));
        EXPECT_TRUE(state().rotationState.setDone);
        EXPECT_EQ(state().rotationCells[1], state().rotationCells[0]);
        EXPECT_FALSE(inkAt(towardsShort, colour));
        click(button(d, "Command3"));
    });
    EXPECT_EQ(state().lastPoint, 0);
    EXPECT_FALSE(inkAt(towardsShort, colour));
}

// Types a number too large for a double in either box. Set must beep, draw nothing and leave the
// rotation cells as they were when the window opened.
TEST_F(SetRotate3Test, SetRefusesALineThatIsNotANumber)
{
    placeImpedance(100, 0);
    struct Case
    {
        const char *name;
        QString impedance, length;
    };
    // 1E400 is beyond the largest double, about 1.8e308, and so reads as infinite. No Set has
    // succeeded yet, so leaving the length box does not pull it to the limit.
    for (const Case &c : {Case{"infinite impedance", u"1E400"_s, u".1"_s},
                          Case{"infinite length", u"50"_s, u"1E400"_s}}) {
        SCOPED_TRACE(c.name);
        rotateLine(u"LW"_s, [&](QDialog &d) {
            const QImage before = chart();
            // The impedance last, and Enter in its box: it goes unchecked.
            type(box(d, "ElementValueLn"), c.length);
            type(box(d, "ElementValueZL"), c.impedance);
            const int beeps = platform.beeps;
            QTest::keyClick(box(d, "ElementValueZL"), Qt::Key_Return);
            EXPECT_EQ(platform.beeps, beeps + 1);
            EXPECT_EQ(chart(), before);
            EXPECT_FALSE(state().rotationState.setDone);
            EXPECT_TRUE(isDefault(d, "Command1"));
            EXPECT_EQ(state().rotationCells[1], state().rotationCells[0]);
            EXPECT_EQ(state().rotationCells[2], (rf::Complex{50, 0}));
            // Close must not commit the refused line either; the point count after the window
            // shows it.
            click(button(d, "Command2"));
        });
        EXPECT_EQ(state().lastPoint, 0);
    }
}

TEST_F(SetRotate3Test, ThirtySecondPointTakesTheLastSlot)
{
    // Fills indices 0 to 30 directly in the state, which leaves index 31 as the one the committed
    // line takes.
    for (int i = 0; i < 31; ++i)
        points::addPoint(state(), 100, i, ValueKind::Impedance, QString(), QString());
    // The points did not come through the window, so its menus have to be enabled by hand before
    // the line item can be chosen.
    window().enablePointMenus();
    ASSERT_EQ(state().lastPoint, 30);
    commitLine(u"LW"_s, u"50"_s, u".1"_s);
    EXPECT_EQ(state().lastPoint, 31);
    EXPECT_EQ(state().points[31].parent, 30);
    expectNear(storedImpedance(31), inputImpedance(storedImpedance(30), 50, 0.1));
}

// Reads each committed line back from its label, sweeps it again and expects the sweep to end on
// the stored point. Each section starts at the end of the one before.
TEST_F(SetRotate3Test, ArcFromTheCommittedLabelEndsOnThePoint)
{
    struct Case
    {
        QString code, impedance, length;
    };
    const Case cases[] = {
        {u"LW"_s, u"1k"_s, u"250m"_s},
        {u"LM"_s, u"75"_s, u"100m"_s},
        {u"LP"_s, u"35"_s, u"-45"_s},
        {u"LW"_s, u"50"_s, u"1.37"_s},
    };
    placeImpedance(30, -20);
    for (const Case &c : cases) {
        SCOPED_TRACE((c.code + c.impedance + c.length).toStdString());
        const int parent = state().activePoint;
        commitLine(c.code, c.impedance, c.length);
        ASSERT_EQ(state().lastPoint, parent + 1);
        const rotation::LineSection line = rotation::readLineLabel(state(), state().lastPoint);
        const Cx from = storedImpedance(parent);
        // A separate small surface takes the strokes, so the sweep leaves the window's own chart
        // alone. Only the returned end impedance is compared.
        ChartSurface scratch;
        scratch.fit(QSize(100, 100), 1.0);
        const rf::Complex end = chart::sweepLine(scratch, state(), {from.real(), from.imag()},
                                                 line.lineImpedance, line.lengthMetres, 800, 1);
        expectNear({end.re, end.im}, storedImpedance(state().lastPoint));
    }
}

// Whatever form the user types the line in (units, blanks, prefixes, the
// resistor code), the label holds the values as read: after a redraw every
// section's arc, worked out again from its label, ends on its point, and
// the last point's dot is drawn there.
TEST_F(SetRotate3Test, EveryTypedSectionComesBackToItsPointAtARedraw)
{
    // Different spellings of plain values, such as 2k2 for 2200 ohms and 3e1 for 30. None is zero
    // or negative, so each section keeps a proper line impedance.
    const QString impedances[] = {u"50"_s,   u"50Ω"_s,  u" 75 ohm"_s, u"1k"_s,  u"1.2 kΩ"_s,
                                  u"2k2"_s,  u"47R"_s,  u"100.5"_s,   u"+60"_s, u"3e1"_s};
    const struct
    {
        QString code;
        std::vector<QString> lengths;
    } codes[] = {
        {u"LW"_s, {u".25"_s, u"0.1λ"_s, u"0.3 λ"_s, u"125m"_s, u"1.1"_s}},
        {u"LP"_s, {u"45"_s, u"45deg"_s, u"60 °"_s, u"-30deg"_s, u"1.5e2"_s}},
        {u"LM"_s, {u"100m"_s, u"100mm"_s, u"0.05"_s, u"75 mm"_s, u"1m5"_s}},
    };
    // A fixed seed, and picks by remainder instead of a library distribution, give the same 24
    // sections on each run, so a failure can be repeated.
    std::mt19937 random(18);
    placeImpedance(30, -20);
    // With the starting point, 24 sections make 25 points, which stays below the 32 the list can
    // hold.
    for (int round = 0; round < 24; ++round) {
        const auto &code = codes[random() % std::size(codes)];
        const QString impedance = impedances[random() % std::size(impedances)];
        const QString length = code.lengths[random() % code.lengths.size()];
        SCOPED_TRACE((code.code + u' ' + impedance + u" / "_s + length).toStdString());
        const int parent = state().activePoint;
        rotateLine(code.code, [&](QDialog &d) {
            for (auto [name, text] : {std::pair{"ElementValueZL", impedance},
                                      std::pair{"ElementValueLn", length}}) {
                QLineEdit *b = box(d, name);
                b->setFocus(Qt::MouseFocusReason);
                b->selectAll();
                // The text goes in as one piece over the selection, and Set is not pressed.
                b->insert(text);
            }
            click(button(d, "Command2")); // Close sets what the boxes show first
        });
        // Later rounds build on this point, so a missing one stops the test at the section that
        // caused it.
        ASSERT_EQ(state().lastPoint, parent + 1);
    }

    sizeChart(880, 400); // the full redraw replays every path
    // Point 0 was placed by hand and has no line label, so reading labels starts at 1.
    for (int i = 1; i <= state().lastPoint; ++i) {
        const rotation::LineSection line = rotation::readLineLabel(state(), i);
        const Cx from = storedImpedance(state().points[std::size_t(i)].parent);
        const rf::Complex end = rf::lineInputImpedance({from.real(), from.imag()},
                                                       line.lineImpedance, line.lengthMetres,
                                                       state().frequencyHz, state().piValue);
        // Compared as reflection coefficients, which stay within the unit circle here, so one
        // absolute tolerance fits large and small impedances alike.
        const Cx g = gammaOf({end.re, end.im});
        const rf::Complex stored = state().points[std::size_t(i)].gamma;
        EXPECT_LT(std::abs(g - Cx(stored.re, stored.im)), 1e-9)
            << "point " << i << " labelled "
            << state().points[std::size_t(i)].label.trimmed().toStdString();
    }
    const int last = state().lastPoint;
    const rf::Complex g = state().points[std::size_t(last)].gamma;
    EXPECT_TRUE(inkAt({g.re, g.im}, chart::pointColour(last)));
}

} // namespace

// The window opens with the focus on the length, so the impedance bar's
// first step from 0 gives one step's value, whichever way the user reaches
// the bar.
TEST_F(SetRotate3Test, FirstImpedanceStepGivesOneStep)
{
    placeImpedance(100, 0);
    rotateLine(u"LW"_s, [&](QDialog &d) {
        QScrollBar *zBar = bar(d, "VScroll1");
        EXPECT_TRUE(box(d, "ElementValueLn")->hasFocus());
        // Focus moves here from the length box, so the impedance box is never left and its check
        // does not run. Had it held the focus, its 50 would have moved the bar to 10 and one step
        // would give 55.
        zBar->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(zBar, Qt::Key_Down);
        EXPECT_EQ(box(d, "ElementValueZL")->text(), u"5 "_s);
        click(button(d, "Command3"));
    });
}
