// The complex-element window through the Rotate menu: what it shows, its
// scroll bars and value checks, Set / re-Set / Close / Cansel on the chart,
// Enter and Esc, refusals, and committed networks against a textbook
// calculation.
#include "pairwindowfixture.h"

#include "kernel/appstate.h"
#include "points/entrytext.h"

using namespace Qt::StringLiterals;

namespace {

// Drives the complex-element dialog end to end. Each test places a start impedance, opens the
// dialog for "PZ" (an impedance in parallel) or "SY" (an admittance in series) and hands over a
// script that types, scrolls and clicks while the window is open. Inside the script the tests look
// at widgets, beeps and preview pixels; after it returns they look at the stored points, the
// marker list and what is left on the chart. A Set only previews, and a point is added when Close
// follows a Set that moved the locus, so the order of clicks in a script matters.
class SetRotate2Test : public PairWindowFixture
{
protected:
    // Starts "PZ" or "SY" from the active point.
    void rotateComplex(const QString &code, ScriptedPlatform::DialogScript script)
    {
        // Anything other than "PZ" opens the series entry, so a mistyped code in a table would run
        // as "SY" without complaint.
        rotate(code == u"PZ"_s ? "Rotate_Z" : "Rotate_Y", std::move(script));
    }
};

TEST_F(SetRotate2Test, LoadShowsTheElementAndSitsOnTheMainWindowCorner)
{
    placeImpedance(50, 0);
    // The text the marker list shows for the start point, which the window must repeat as its
    // starting position.
    const QString entry = entries().front();
    struct Case
    {
        QString code, caption, simbol, unit;
    };
    for (const Case &c :
         {Case{u"PZ"_s, u"Rotate parallel Z"_s, u"Plus Parallel impedance Z"_s, u"Ω"_s},
          Case{u"SY"_s, u"Rotate serial Y"_s, u"Plus Serial admittance Y"_s, u"S"_s}}) {
        SCOPED_TRACE(c.code.toStdString());
        // The expectations live in the script, so if the window did not open they would be skipped
        // and the test would pass; this flag catches that.
        bool ran = false;
        rotateComplex(c.code, [&](QDialog &d) {
            ran = true;
            EXPECT_EQ(d.objectName(), u"SetRotate2"_s);
            EXPECT_EQ(d.windowTitle(), c.caption);
            // Nothing to minimise or maximise; the close box window managers
            // keep anyway is the window's Cancel.
            EXPECT_FALSE(d.windowFlags() &
                         (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
            EXPECT_EQ(d.frameGeometry().bottomRight(), window().frameGeometry().bottomRight());
            EXPECT_EQ(labelText(d, "Label1"), u"Starting position"_s);
            EXPECT_EQ(labelText(d, "Marker"), entry);
            EXPECT_EQ(labelText(d, "SimbolSP"), c.simbol);
            EXPECT_EQ(labelText(d, "J_Length"), u"+j"_s);
            EXPECT_EQ(labelText(d, "Unit"), c.unit);
            EXPECT_EQ(button(d, "Command1")->text(), u"Set"_s);
            EXPECT_EQ(button(d, "Command2")->text(), u"Close"_s);
            EXPECT_EQ(button(d, "Command3")->text(), u"Cansel"_s);
            EXPECT_TRUE(isDefault(d, "Command1"));
            EXPECT_FALSE(isDefault(d, "Command2"));
            for (const char *name : {"ElementValueRe", "ElementValueIm"}) {
                EXPECT_EQ(box(d, name)->text(), u"0"_s);
                EXPECT_TRUE(box(d, name)->alignment() & Qt::AlignRight);
            }
            for (const char *name : {"VScroll1", "VScroll2"}) {
                QScrollBar *b = bar(d, name);
                EXPECT_EQ(b->orientation(), Qt::Vertical);
                // The range fixes the largest element: 10000 positions of 5 ohms give 50k for
                // "PZ", and 10000 positions of 100u give 1 S for "SY".
                EXPECT_EQ(b->minimum(), -10000);
                EXPECT_EQ(b->maximum(), 10000);
                EXPECT_EQ(b->value(), 0);
                EXPECT_EQ(b->pageStep(), 10);
                EXPECT_EQ(b->singleStep(), 1);
            }
            EXPECT_FALSE(state().rotationState.setDone);
            click(button(d, "Command3"));
        });
        EXPECT_TRUE(ran);
    }
}

// Box text is bar position times a step that depends on the code: 5 ohms for "PZ", so position 3
// reads 15, and 100u for "SY", so position -2 reads -200u. A value without a prefix letter keeps a
// blank in its place, hence "5 " with a trailing space.
TEST_F(SetRotate2Test, ScrollWritesStepTimesPositionAndDrawsNothing)
{
    placeImpedance(50, 0);
    struct Case
    {
        QString code;
        const char *bar, *box;
        int steps;
        QString text;
    };
    const Case cases[] = {
        {u"PZ"_s, "VScroll1", "ElementValueRe", 1, u"5 "_s},
        {u"PZ"_s, "VScroll2", "ElementValueIm", 3, u"15 "_s},
        {u"SY"_s, "VScroll2", "ElementValueIm", 3, u"300u"_s},
        {u"SY"_s, "VScroll1", "ElementValueRe", -2, u"-200u"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        rotateComplex(c.code, [&](QDialog &d) {
            click(button(d, "Command1")); // a Set, so Close is the default
            ASSERT_TRUE(isDefault(d, "Command2"));
            // Taken after the Set, so its preview is in both images and a difference could only
            // come from the scrolling.
            const QImage before = chart();
            QScrollBar *b = bar(d, c.bar);
            if (c.steps > 0)
                stepDown(b, c.steps);
            else
                for (int i = 0; i < -c.steps; ++i)
                    b->triggerAction(QAbstractSlider::SliderSingleStepSub);
            EXPECT_EQ(b->value(), c.steps);
            EXPECT_EQ(box(d, c.box)->text(), c.text);
            // A changed value makes the last preview stale, so Enter must press Set again rather
            // than Close.
            EXPECT_TRUE(isDefault(d, "Command1"));
            EXPECT_EQ(chart(), before);
            click(button(d, "Command3"));
        });
    }
}

// Leaving a box moves its bar to the nearest position but rewrites the text only when the value is
// out of range. With the 5 ohm step 12.3 gives 2.46 and position 2, 12.5 gives 2.5 and goes to the
// even 2, and 17.5 gives 3.5 and goes to 4. 100k is pulled to 50k with one beep; text that is no
// number leaves the bar at 0 and makes no sound.
TEST_F(SetRotate2Test, ValueCheckPlacesTheBarAndKeepsTheTypedText)
{
    placeImpedance(50, 0);
    struct Case
    {
        const char *name;
        QString code;
        bool afterSet;
        const char *box, *bar;
        QString typed;
        int position, beeps;
        QString shown;
    };
    const Case cases[] = {
        {"real part on the bar's grid", u"PZ"_s, false, "ElementValueRe", "VScroll1", u"12.3"_s, 2,
         0, u"12.3"_s},
        {"half goes to the even position", u"PZ"_s, false, "ElementValueRe", "VScroll1", u"12.5"_s,
         2, 0, u"12.5"_s},
        {"odd half goes up", u"PZ"_s, false, "ElementValueRe", "VScroll1", u"17.5"_s, 4, 0,
         u"17.5"_s},
        {"too large is pulled to the limit", u"PZ"_s, false, "ElementValueRe", "VScroll1",
         u"100k"_s, 10000, 1, u"50k"_s},
        {"too small is pulled to the limit", u"SY"_s, false, "ElementValueRe", "VScroll1", u"-5"_s,
         -10000, 1, u"-1 "_s},
        {"a value beyond a double is no number: left as typed", u"SY"_s, false, "ElementValueRe",
         "VScroll1", u"1E400"_s, 0, 0, u"1E400"_s},
        {"a decimal comma is no number either", u"PZ"_s, false, "ElementValueRe", "VScroll1",
         u"1,5k"_s, 0, 0, u"1,5k"_s},
        {"a unit after the number", u"PZ"_s, false, "ElementValueRe", "VScroll1", u"15 ohm"_s, 3,
         0, u"15 ohm"_s},
        {"imaginary part untouched before a Set", u"PZ"_s, false, "ElementValueIm", "VScroll2",
         u"100k"_s, 0, 0, u"100k"_s},
        {"imaginary part checked after a Set", u"PZ"_s, true, "ElementValueIm", "VScroll2",
         u"100k"_s, 10000, 1, u"50k"_s},
        {"siemens step", u"SY"_s, true, "ElementValueIm", "VScroll2", u"-2.5m"_s, -25, 0,
         u"-2.5m"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rotateComplex(c.code, [&](QDialog &d) {
            // The imaginary box is checked only once a Set has been done, so the same 100k is left
            // alone in one row and pulled to 50k in the next.
            if (c.afterSet)
                click(button(d, "Command1"));
            // Counted from here so that only leaving the box is measured, not the Set above.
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

// One step of a network from a start impedance, worked out independently.
struct Network
{
    const char *name;
    QString code;
    Cx start;
    // What goes into the two boxes, prefix included; it must describe the same number as the
    // element field, which the expected result is computed from.
    QString re, im;
    Cx element; // as typed: an impedance for "PZ", an admittance for "SY"
    QString label;
};

// Parallel parts add as admittances, series parts as impedances. For the shunt arm, 1/(25+j25) is
// 0.02-j0.02 and 1/(-j50) is +j0.02, which sum to 0.02 S, or 50 ohms. A zero start or element
// would divide by zero, so the table has none.
Cx afterElement(const Network &n)
{
    if (n.code == u"PZ"_s)
        return 1.0 / (1.0 / n.start + 1.0 / n.element);
    return n.start + 1.0 / n.element;
}

TEST_F(SetRotate2Test, CommittedPointsMatchTheNetwork)
{
    const Network networks[] = {
        // 25 ohms to 50: a series inductor of j25 (admittance -j0.04 S) ...
        {"L-network series arm", u"SY"_s, {25, 0}, u"0"_s, u"-40m"_s, {0, -0.04}, u"[0-j40mS]"_s},
        // ... then a parallel capacitor of -j50 ohms lands on 50 + j0.
        {"L-network shunt arm", u"PZ"_s, {25, 25}, u"0"_s, u"-50"_s, {0, -50}, u"[//0-j50Ω]"_s},
        {"lossy parallel impedance",
         u"PZ"_s,
         {50, 0},
         u"100"_s,
         u"50"_s,
         {100, 50},
         u"[//100+j50Ω]"_s},
        {"series admittance",
         u"SY"_s,
         {10, -30},
         u"20m"_s,
         u"-10m"_s,
         {0.02, -0.01},
         u"[20m-j10mS]"_s},
    };
    for (const Network &n : networks) {
        SCOPED_TRACE(n.name);
        // Each row adds two points, the placed start and the committed result, without clearing
        // earlier ones. The first row therefore makes points 0 and 1 and the second makes 2 and 3,
        // which is why the check after the loop reads point 3.
        placeImpedance(n.start.real(), n.start.imag());
        const int start = state().activePoint;
        rotateComplex(n.code, [&](QDialog &d) {
            type(box(d, "ElementValueRe"), n.re);
            type(box(d, "ElementValueIm"), n.im);
            click(button(d, "Command1"));
            click(button(d, "Command2"));
        });
        // Fatal on purpose: the lines below index the point table with lastPoint and would look at
        // the wrong point.
        ASSERT_EQ(state().lastPoint, start + 1);
        const int p = state().lastPoint;
        const ChartPoint &point = state().points[std::size_t(p)];
        expectNear(storedImpedance(p), afterElement(n));
        EXPECT_EQ(point.parent, start);
        EXPECT_EQ(point.opCode, n.code);
        // Only the first labelLength characters are the label, so the rest of the stored string is
        // left out of the comparison.
        EXPECT_EQ(point.label.left(point.labelLength), n.label);
        EXPECT_EQ(state().activePoint, p);
        const Cx z = storedImpedance(p);
        EXPECT_EQ(entries().back(), points::entryText(p, z.real(), z.imag(), ValueKind::Impedance));
        EXPECT_EQ(window().markerPanel()->markerList->currentIndex(), p);
    }
    // The L-network really matched: the last shunt arm ended on 50 ohms.
    expectNear(storedImpedance(3), {50, 0});
}

TEST_F(SetRotate2Test, ReSetLeavesOnlyTheSecondLocusAndCanselErasesIt)
{
    // Off the grid's resistance circles, so the locus only crosses the grid.
    const Cx start(35, 0);
    placeImpedance(start.real(), start.imag());
    const QImage before = chart();
    const PaletteIndex colour = 1; // preview from point 0
    // "SY" locus: a straight segment in the impedance plane.
    const auto along = [start](Cx end, double t) { return gammaOf(start + t * (end - start)); };
    const Cx first = start + 1.0 / Cx(0, -0.02); // 35 + j50
    const Cx second = start + 1.0 / Cx(0, 0.02); // 35 - j50
    rotateComplex(u"SY"_s, [&](QDialog &d) {
        type(box(d, "ElementValueIm"), u"-20m"_s);
        click(button(d, "Command1"));
        EXPECT_TRUE(inkAt(along(first, 0.6), colour));
        EXPECT_TRUE(inkAt(gammaOf(first), chart::kBlack));
        type(box(d, "ElementValueIm"), u"20m"_s);
        click(button(d, "Command1"));
        // The second Set has to erase the first locus and its black end mark before drawing its
        // own, or both previews would show.
        EXPECT_FALSE(inkAt(along(first, 0.6), colour));
        EXPECT_FALSE(inkAt(gammaOf(first), chart::kBlack));
        EXPECT_TRUE(inkAt(along(second, 0.6), colour));
        EXPECT_TRUE(inkAt(gammaOf(second), chart::kBlack));
        click(button(d, "Command3"));
    });
    EXPECT_EQ(state().lastPoint, 0);
    // Cansel whitened the locus: nothing is left where the chart was white.
    EXPECT_EQ(newlyInked(before), 0);
    EXPECT_FALSE(inkAt(along(second, 0.6), colour));
}

// The boxes start at 0, so a Set without typing is a zero element. Zero ohms in parallel is a
// short circuit, reflection coefficient -1; zero siemens in series is an open circuit, +1. Both
// must preview at the chart's edge although the plain formula divides by zero.
TEST_F(SetRotate2Test, ZeroElementPreviewsToTheShortOrTheOpenCircuit)
{
    placeImpedance(50, 25);
    for (const auto &[code, edge] : {std::pair{u"PZ"_s, -1.0}, std::pair{u"SY"_s, 1.0}}) {
        SCOPED_TRACE(code.toStdString());
        rotateComplex(code, [&](QDialog &d) {
            click(button(d, "Command1"));
            EXPECT_TRUE(state().rotationState.setDone);
            EXPECT_TRUE(inkAt({edge, 0}, chart::kBlack));
            click(button(d, "Command3"));
        });
    }
}

// Close without a Set, Cansel without a Set, and Close after a Set that moved nothing must all
// leave the single start point, its list entry and the active point as they were.
TEST_F(SetRotate2Test, ClosingWithoutAMovedLocusAddsNothing)
{
    placeImpedance(50, 25);
    const std::function<void(QDialog &)> closes[] = {
        [](QDialog &d) { click(button(d, "Command2")); },
        [](QDialog &d) { click(button(d, "Command3")); },
        // 1e15 siemens in series adds -j1e-15 ohms: 25 stays 25 to the last bit.
        [](QDialog &d) {
            // Far above the 1 S limit, but it gets through because the imaginary part is not
            // checked before the first Set. Neighbouring doubles near 25 lie about 3.6e-15 apart,
            // so a change of 1e-15 rounds away.
            type(box(d, "ElementValueIm"), u"1000000G"_s);
            click(button(d, "Command1"));
            click(button(d, "Command2"));
        },
    };
    for (const auto &close : closes) {
        rotateComplex(u"SY"_s, close);
        EXPECT_EQ(state().lastPoint, 0);
        EXPECT_EQ(state().activePoint, 0);
        EXPECT_EQ(entries().size(), 1);
    }
}

// The first Enter presses Set, which makes Close the default, so the second Enter from the same
// box commits and closes. Esc after a Set acts as Cansel.
TEST_F(SetRotate2Test, EnterPressesTheDefaultAndEscCancels)
{
    placeImpedance(50, 0);
    rotateComplex(u"PZ"_s, [&](QDialog &d) {
        type(box(d, "ElementValueIm"), u"-50"_s);
        // Cleared so that the history holds only what the next key press does: hourglass while it
        // works, then the default pointer.
        platform.pointerHistory.clear();
        QTest::keyClick(box(d, "ElementValueIm"), Qt::Key_Return);
        EXPECT_TRUE(state().rotationState.setDone);
        EXPECT_EQ(platform.pointerHistory,
                  (std::vector{Platform::Pointer::Hourglass, Platform::Pointer::Default}));
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(isDefault(d, "Command2"));
        QTest::keyClick(box(d, "ElementValueIm"), Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    ASSERT_EQ(state().lastPoint, 1);
    // 50 ohms in parallel with -j50 comes to 25 - j25.
    expectNear(storedImpedance(1), 1.0 / (1.0 / Cx(50, 0) + 1.0 / Cx(0, -50)));

    // The second window starts from the point just committed, so this image already includes the
    // first locus.
    const QImage before = chart();
    rotateComplex(u"PZ"_s, [&](QDialog &d) {
        type(box(d, "ElementValueRe"), u"30"_s);
        QTest::keyClick(box(d, "ElementValueRe"), Qt::Key_Return);
        // Drops the pointer changes of the Set, so the pair expected below belongs to Esc erasing
        // the preview.
        platform.pointerHistory.clear();
        QTest::keyClick(box(d, "ElementValueRe"), Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(platform.pointerHistory,
                  (std::vector{Platform::Pointer::Hourglass, Platform::Pointer::Default}));
    });
    EXPECT_EQ(state().lastPoint, 1);
    EXPECT_EQ(newlyInked(before), 0);
}

// 1E400 overflows a double, whose largest value is about 1.8e308, and so counts as no number. Set
// must then beep once and leave the chart, the default button and the typed text alone.
TEST_F(SetRotate2Test, SetRefusesAnElementThatIsNotANumber)
{
    placeImpedance(50, 0);
    rotateComplex(u"SY"_s, [&](QDialog &d) {
        const QImage before = chart();
        const int beeps = platform.beeps;
        // Before the first Set the imaginary part is used unchecked.
        type(box(d, "ElementValueIm"), u"1E400"_s);
        click(button(d, "Command1"));
        EXPECT_EQ(platform.beeps, beeps + 1);
        EXPECT_EQ(chart(), before);
        EXPECT_FALSE(state().rotationState.setDone);
        EXPECT_TRUE(isDefault(d, "Command1"));
        EXPECT_EQ(box(d, "ElementValueIm")->text(), u"1E400"_s);
        EXPECT_EQ(state().rotationCells[1], state().rotationCells[0]);
        // Close rather than Cansel, to show that a refused Set leaves nothing behind for Close to
        // commit.
        click(button(d, "Command2"));
    });
    EXPECT_EQ(state().lastPoint, 0);
}

// Each text counts whole; the ten-character fields the label is built from
// keep the value as read, rounded where it needs more room.
TEST_F(SetRotate2Test, SetKeepsTheValuesAsRead)
{
    placeImpedance(50, 0);
    rotateComplex(u"PZ"_s, [&](QDialog &d) {
        type(box(d, "ElementValueRe"), u"100.0000099"_s);  // 11 characters
        type(box(d, "ElementValueIm"), u"000000000050"_s); // 12, its first ten zeros
        QTest::keyClick(box(d, "ElementValueIm"), Qt::Key_Return);
        // Ten characters including the blank where a prefix would stand, which leaves nine for the
        // number: 100.0000099 rounds to 100.00001.
        EXPECT_EQ(state().rotationState.valueTextA, u"100.00001 "_s);
        EXPECT_EQ(state().rotationState.valueTextB, u"50        "_s);
        click(button(d, "Command2"));
    });
    // Expected from the value as typed, not from the rounded text in the field.
    expectNear(storedImpedance(1), 1.0 / (1.0 / Cx(50, 0) + 1.0 / Cx(100.0000099, 50)));
}

} // namespace

namespace {

// Leaving the box pulls 100k to the 50k limit and beeps; Set then reads the corrected text and has
// nothing more to object to, so one beep in all. The preview and the committed point must use
// 50000 ohms, not 100000.
TEST_F(SetRotate2Test, ClickingSetChecksTheBoxItLeavesOnceBeforeThePreview)
{
    placeImpedance(50, 0);
    rotateComplex(u"PZ"_s, [&](QDialog &d) {
        const int beeps = platform.beeps;
        type(box(d, "ElementValueRe"), u"100k"_s);
        click(button(d, "Command1")); // takes the focus: LostFocus, then Set
        EXPECT_EQ(platform.beeps, beeps + 1);
        EXPECT_EQ(box(d, "ElementValueRe")->text(), u"50k"_s);
        EXPECT_EQ(state().rotationState.valueTextA, u"50k       "_s);
        click(button(d, "Command2"));
    });
    expectNear(storedImpedance(1), 1.0 / (1.0 / Cx(50, 0) + 1.0 / Cx(50000, 0)));
}

TEST_F(SetRotate2Test, EscWithAPendingValueCancelsWithoutCheckingIt)
{
    placeImpedance(50, 0);
    const QImage before = chart();
    rotateComplex(u"PZ"_s, [&](QDialog &d) {
        // Needed for the test to mean anything: before a Set the imaginary box is not checked, so
        // the missing beep would prove nothing. It also draws a preview that Esc has to erase.
        click(button(d, "Command1"));
        type(box(d, "ElementValueIm"), u"100k"_s);
        const int beeps = platform.beeps;
        QTest::keyClick(box(d, "ElementValueIm"), Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        // The window going away is no LostFocus: no beep, no bar moved.
        EXPECT_EQ(platform.beeps, beeps);
        // A check would have pulled 100k to the limit and put the bar at 10000.
        EXPECT_EQ(bar(d, "VScroll2")->value(), 0);
    });
    EXPECT_EQ(state().lastPoint, 0);
    EXPECT_EQ(newlyInked(before), 0);
}

} // namespace
