// SWR cursors and Q lines through their two windows: the entry window's
// captions, scroll scale and value check, Set and its refusals, the erase
// window's list, and what Clear, erasing points and the full redraw do to
// the curves and their lists.
#include "chart/cursors.h"
#include "chart/eraseswr.h"
#include "chart/setswr.h"
#include "chartimage.h"
#include "support/imageprobe.h"
#include "support/rotationfixture.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <complex>

using namespace Qt::StringLiterals;
using chart::CursorKind;

namespace {

using Cx = std::complex<double>;

// Both inks come from the palette by the same index the drawing code uses, so the pixel probes
// keep matching if the palette's colour for it changes.
const QColor kCyan = QColor(chart::paletteRgb(chart::kSwrCursorColour));
const QColor kMagenta = QColor(chart::paletteRgb(chart::kQLineColour));

// Drives the two cursor windows through scripts queued on the fixture's platform: a script must be
// in the queue before the menu action that opens its window is triggered. Checks then read the
// application state, the beep count and the pixels of the drawn surface.
class CursorTest : public RotationFixture
{
protected:
    // Replaces the whole text of the box. The mouse focus reason and the explicit selectAll() make
    // the result independent of what focusing selects by itself; without the selection the keys
    // would be added to the old text.
    static void type(QLineEdit *box, const QString &text)
    {
        box->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // Tab moves the focus away, and it is the loss of focus that makes the entry window check the
    // value. Enter does not do this, so tests choose between the two deliberately.
    static void leave(QLineEdit *box) { QTest::keyClick(box, Qt::Key_Tab); }
    static void click(QPushButton *b) { QTest::mouseClick(b, Qt::LeftButton); }

    // Runs the Draw item of a kind with `script` driving the entry window.
    void drawWindow(CursorKind kind, std::function<void(chart::SetSwrWindow &)> script)
    {
        // The cast is unchecked: the script must be queued together with the item that opens this
        // window. The script has run by the time trigger() returns, which is why callers may
        // capture their locals by reference.
        platform.dialogScripts.push_back(
            [script](QDialog &d) { script(static_cast<chart::SetSwrWindow &>(d)); });
        action(kind == CursorKind::Q ? "DrawQcursor" : "DrawSWRCircle")->trigger();
    }
    // Sets each value by typing it and pressing Enter, then leaves by Esc:
    // the box is never left, so no value is checked.
    void setValues(CursorKind kind, const QStringList &texts)
    {
        drawWindow(kind, [&texts](chart::SetSwrWindow &w) {
            for (const QString &text : texts) {
                type(w.valueBox(), text);
                // Enter presses the default button, Set, while the focus stays in the box, so the
                // text reaches Set exactly as typed, neither rounded to the scroll bar's tenths
                // nor pulled into its range.
                QTest::keyClick(w.valueBox(), Qt::Key_Return);
            }
            QTest::keyClick(w.valueBox(), Qt::Key_Escape);
        });
    }
    void eraseWindow(CursorKind kind, std::function<void(chart::EraseSwrWindow &)> script)
    {
        // Works as drawWindow does, but for the erase window. Its menu item is enabled only while
        // the list of that kind holds a value, so a value has to be set first.
        platform.dialogScripts.push_back(
            [script](QDialog &d) { script(static_cast<chart::EraseSwrWindow &>(d)); });
        action(kind == CursorKind::Q ? "EraseQcursor" : "EraseSWRCircle")->trigger();
    }
    static QStringList listed(const QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // The click goes to the viewport because visualItemRect() gives viewport coordinates. The row
    // must exist, as item() returns null past the end.
    static void pick(QListWidget *list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }

    bool inkAt(Cx g, const QColor &ink)
    {
        return probe::inkNear(bench().surface, g.real(), g.imag(), ink);
    }
    // Four points of the circle, each with a pixel of a strong blend of the
    // colour within two pixels (a grid line crossing there does not count).
    bool circleShown(double radius, PaletteIndex colour)
    {
        // The angles keep clear of the real and imaginary axes. One miss is enough for false, so a
        // false result proves a gap in the circle and not that every pixel of it is gone;
        // inkCount() is the check for that.
        for (const double degrees : {20.0, 115.0, 200.0, 290.0}) {
            const Cx g = std::polar(radius, degrees * M_PI / 180.0);
            if (testing_chart::coverageNear(bench().surface, {g.real(), g.imag()}, colour, 2) < 0.5)
                return false;
        }
        return true;
    }
    int inkCount(const QColor &ink) { return probe::countInk(bench().surface.image(), ink); }
    // Radius of the constant SWR circle in the gamma plane: SWR 2 gives 1/3, SWR 3 gives 0.5, and
    // SWR 1 gives 0, a circle shrunk to the centre.
    static double radiusOf(double swr) { return (swr - 1) / (swr + 1); }
    // Reflection coefficient of an impedance in ohms; 100 ohms against 50 gives 1/3. The default
    // matches the chart only while the state's Zo is 50, so a test that changes Zo must pass its
    // own.
    static Cx gammaOf(Cx z, Cx zo = 50.0) { return (z - zo) / (z + zo); }
};

TEST_F(CursorTest, EntryWindowLoadsCaptionsAndScaleByKind)
{
    struct Case
    {
        CursorKind kind;
        QString caption, title;
    };
    const Case cases[] = {{CursorKind::Swr, u"Constant SWR circle"_s, u"SWR value"_s},
                          {CursorKind::Q, u"Constant Q factor line"_s, u"Q factor"_s}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        // Guards against a window that never opens: the expectations inside the script would then
        // be skipped silently and the test would pass.
        bool ran = false;
        drawWindow(c.kind, [&](chart::SetSwrWindow &w) {
            ran = true;
            EXPECT_EQ(w.objectName(), u"SetSWR"_s);
            EXPECT_EQ(w.windowTitle(), c.caption);
            EXPECT_EQ(w.title()->text(), c.title);
            EXPECT_EQ(w.valueBox()->text(), u"1"_s);
            EXPECT_TRUE(w.valueBox()->hasFocus());
            const QScrollBar *bar = w.scrollBar();
            // The bar counts in tenths, so 10 to 1000 stands for values from 1 to 100, and a page
            // step of 10 is one whole unit.
            EXPECT_EQ(bar->minimum(), 10);
            EXPECT_EQ(bar->maximum(), 1000);
            EXPECT_EQ(bar->value(), 10);
            EXPECT_EQ(bar->pageStep(), 10);
            EXPECT_EQ(bar->singleStep(), 1);
            EXPECT_EQ(w.setButton()->text(), u"Set"_s);
            EXPECT_TRUE(w.setButton()->isDefault());
            EXPECT_EQ(w.exitButton()->text(), u"Exit"_s);
            EXPECT_EQ(w.frameGeometry().bottomRight(), window().frameGeometry().bottomRight());
            QTest::keyClick(&w, Qt::Key_Escape);
            EXPECT_FALSE(w.isVisible());
        });
        EXPECT_TRUE(ran);
        EXPECT_EQ(state().cursorKind, c.kind);
    }
    // The state keeps the index of the last stored value, not a count: -1 is an empty list and 0 a
    // list of one. Opening and leaving the window must store nothing.
    EXPECT_EQ(state().lastSwrCursor, -1);
    EXPECT_EQ(state().lastQCursor, -1);
    EXPECT_FALSE(action("EraseSWRCircle")->isEnabled());
    EXPECT_FALSE(action("EraseQcursor")->isEnabled());
}

TEST_F(CursorTest, ScrollBarWritesPositionOverTen)
{
    drawWindow(CursorKind::Swr, [&](chart::SetSwrWindow &w) {
        QScrollBar *bar = w.scrollBar();
        // Thirteen single steps from 10 end at 23, shown as 2.3; the page step then adds 10 for
        // 33, shown as 3.3. The two ends read 100 and 1, without a trailing ".0".
        for (int i = 0; i < 13; ++i)
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); // the down arrow
        EXPECT_EQ(bar->value(), 23);
        EXPECT_EQ(w.valueBox()->text(), u"2.3"_s);
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        EXPECT_EQ(w.valueBox()->text(), u"3.3"_s);
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        EXPECT_EQ(w.valueBox()->text(), u"100"_s);
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        EXPECT_EQ(w.valueBox()->text(), u"1"_s);
        click(w.exitButton());
    });
    EXPECT_EQ(platform.beeps, 0);
    EXPECT_EQ(state().lastSwrCursor, -1);
}

// A number is limited to 1 to 100, multiplied by ten and rounded to a position, whose text is then
// written back: 2.34 gives 23.4, position 23 and the text 2.3. A number outside the range beeps
// and goes to the nearer end. Text that is no finite number beeps and brings back the text of the
// current position, so 1e9 ends at 100 but 1e400, too large for a double, ends at 1.
TEST_F(CursorTest, LeavingTheBoxPlacesTheBarAndPullsOutOfRangeValues)
{
    struct Case
    {
        // In 1.04 the position is 10.4 rounded to 10, where the bar already stands. The bar does
        // not move, so the typed text is not rewritten.
        QString typed;
        int beeps;
        int position;
        QString shown;
    };
    // Starting from position 10 each time.
    const Case cases[] = {
        {u"0.5"_s, 1, 10, u"1"_s},      {u"250"_s, 1, 1000, u"100"_s}, {u"2.34"_s, 0, 23, u"2.3"_s},
        {u" 2.25 "_s, 0, 22, u"2.2"_s},                                // a half to even
        {u"2.35"_s, 0, 24, u"2.4"_s},   {u"1.04"_s, 0, 10, u"1.04"_s}, // same position
        {u"-3"_s, 1, 10, u"1"_s},       {u"1e9"_s, 1, 1000, u"100"_s}, {u"abc"_s, 1, 10, u"1"_s},
        {u"2k"_s, 1, 10, u"1"_s},       {u"1e400"_s, 1, 10, u"1"_s},   {u"inf"_s, 1, 10, u"1"_s},
        {u"nan"_s, 1, 10, u"1"_s},      {u" "_s, 1, 10, u"1"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        drawWindow(CursorKind::Swr, [&](chart::SetSwrWindow &w) {
            // The platform's beep count runs on from case to case, so each case compares with the
            // count at its own start.
            const int beeps = platform.beeps;
            type(w.valueBox(), c.typed);
            leave(w.valueBox());
            EXPECT_EQ(platform.beeps, beeps + c.beeps);
            EXPECT_EQ(w.scrollBar()->value(), c.position);
            EXPECT_EQ(w.valueBox()->text(), c.shown);
            click(w.exitButton());
        });
    }
    EXPECT_EQ(state().lastSwrCursor, -1);
}

// The fallback is the bar's position and not the opening value: 4.5 moves the bar to 45, and the
// "x" typed after it must bring back 4.5, not 1.
TEST_F(CursorTest, NonNumberAfterAMoveShowsTheBarsValueAgain)
{
    drawWindow(CursorKind::Q, [&](chart::SetSwrWindow &w) {
        type(w.valueBox(), u"4.5"_s);
        leave(w.valueBox());
        type(w.valueBox(), u"x"_s);
        leave(w.valueBox());
        EXPECT_EQ(w.scrollBar()->value(), 45);
        EXPECT_EQ(w.valueBox()->text(), u"4.5"_s);
        click(w.exitButton());
    });
}

TEST_F(CursorTest, SetDrawsAndStoresWithoutTheRangeCheck)
{
    const QImage before = bench().surface.image().copy();
    // Counts entries in the pointer's history rather than looking at the current pointer, because
    // the hourglass is already gone when Set returns. The difference leaves out earlier
    // hourglasses.
    const auto hourglasses = [this] {
        return std::count(platform.pointerHistory.begin(), platform.pointerHistory.end(),
                          Platform::Pointer::Hourglass);
    };
    const auto hourglassesBefore = hourglasses();
    // Entered with Enter, 150 passes although the bar ends at 100, and 1 passes as the smallest
    // SWR, a circle of radius 0.
    setValues(CursorKind::Swr, {u"2"_s, u"150"_s, u"2.3"_s, u"1"_s});
    ASSERT_EQ(state().lastSwrCursor, 3);
    EXPECT_EQ(state().swrCursors[0], 2.0f);
    EXPECT_EQ(state().swrCursors[1], 150.0f);
    // The comparison with 2.3f holds because the list keeps single precision; the double 2.3 would
    // not be equal to the stored value.
    EXPECT_EQ(state().swrCursors[2], 2.3f);
    EXPECT_EQ(state().swrCursors[3], 1.0f);
    EXPECT_EQ(platform.beeps, 0);
    EXPECT_TRUE(circleShown(1.0 / 3.0, chart::kSwrCursorColour));
    EXPECT_TRUE(circleShown(radiusOf(150), chart::kSwrCursorColour));
    EXPECT_TRUE(circleShown(radiusOf(2.3), chart::kSwrCursorColour));
    // Radius 0.5 belongs to SWR 3, which was not set. The circles drawn have radii of about 0,
    // 0.333, 0.394 and 0.987, so the colour found above is not just spread over the chart.
    EXPECT_FALSE(inkAt({0.5, 0}, kCyan));
    EXPECT_GT(probe::newInk(before, bench().surface.image(), kCyan), 0);
    EXPECT_TRUE(action("EraseSWRCircle")->isEnabled());
    EXPECT_FALSE(action("EraseQcursor")->isEnabled());
    // The hourglass over each Set, and back to normal.
    EXPECT_EQ(hourglasses() - hourglassesBefore, 4);
    EXPECT_EQ(platform.pointer, Platform::Pointer::Default);
}

TEST_F(CursorTest, ClickingSetChecksTheBoxFirst)
{
    drawWindow(CursorKind::Swr, [&](chart::SetSwrWindow &w) {
        type(w.valueBox(), u"250"_s);
        click(w.setButton()); // takes the focus: the box is left, then Set
        EXPECT_EQ(platform.beeps, 1);
        EXPECT_EQ(w.valueBox()->text(), u"100"_s);
        EXPECT_TRUE(w.isVisible());
        click(w.exitButton());
    });
    // The value kept is the corrected 100 and not the typed 250, which shows that the check on
    // leaving the box ran before Set read it. The same text with Enter would have gone in
    // unchecked.
    ASSERT_EQ(state().lastSwrCursor, 0);
    EXPECT_EQ(state().swrCursors[0], 100.0f);
}

// An SWR below 1 has no circle: 0.5 would give a radius of -1/3. The values 1e39 and -1e39 fit a
// double but not single precision, which ends near 3.4e38, while 1e400 does not even fit a double.
// A refusal costs one beep and leaves lists, picture and menu items untouched.
TEST_F(CursorTest, SetRefusesWhatCannotBeDrawnOrKept)
{
    struct Case
    {
        CursorKind kind;
        QString typed;
    };
    // A typed text and Enter reach Set without leaving the box.
    const Case cases[] = {
        {CursorKind::Swr, u"0.5"_s},  {CursorKind::Swr, u"-1"_s},  {CursorKind::Swr, u"abc"_s},
        {CursorKind::Swr, u"1e39"_s}, {CursorKind::Q, u"abc"_s},   {CursorKind::Q, u"1e400"_s},
        {CursorKind::Q, u"-1e39"_s},  {CursorKind::Q, u"1.5 2"_s},
    };
    const QImage before = bench().surface.image().copy();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const int beeps = platform.beeps;
        setValues(c.kind, {c.typed});
        EXPECT_EQ(platform.beeps, beeps + 1);
    }
    EXPECT_EQ(state().lastSwrCursor, -1);
    EXPECT_EQ(state().lastQCursor, -1);
    // Compares the whole picture, so a curve drawn before the refusal would be noticed wherever it
    // lies.
    EXPECT_EQ(bench().surface.image(), before);
    EXPECT_FALSE(action("EraseSWRCircle")->isEnabled());
    EXPECT_FALSE(action("EraseQcursor")->isEnabled());
}

// A list holds sixteen values, here 1.5 to 16.5 at indexes 0 to 15. One more must neither replace
// the last value nor be drawn, and the single beep shows that the first sixteen were accepted
// silently.
TEST_F(CursorTest, SeventeenthValueIsRefusedWithABeep)
{
    QStringList sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen << QString::number(1.5 + i);
    setValues(CursorKind::Q, sixteen);
    ASSERT_EQ(state().lastQCursor, 15);
    EXPECT_EQ(state().qCursors[15], 16.5f);
    const QImage before = bench().surface.image().copy();
    setValues(CursorKind::Q, {u"0.25"_s});
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(state().lastQCursor, 15);
    EXPECT_EQ(state().qCursors[15], 16.5f);
    EXPECT_EQ(bench().surface.image(), before);
    EXPECT_EQ(state().lastSwrCursor, -1);
}

TEST_F(CursorTest, QLineRunsThroughItsDecadeEndsAndErasesClean)
{
    setValues(CursorKind::Q, {u"1"_s});
    ASSERT_EQ(state().lastQCursor, 0);
    // Two decade ends and a point between, off the grid's lines.
    for (const double r : {0.09 * 50, 0.99 * 50 * 0.7, 9.99 * 50}) {
        SCOPED_TRACE(r);
        EXPECT_TRUE(inkAt(gammaOf({r, r}), kMagenta));
        EXPECT_TRUE(inkAt(gammaOf({r, -r}), kMagenta));
    }
    // At 50 + j150 the ratio X/R is 3, so a line for Q 1 must leave no colour there.
    EXPECT_FALSE(inkAt(gammaOf({50, 150}), kMagenta));
    EXPECT_TRUE(action("EraseQcursor")->isEnabled());

    eraseWindow(CursorKind::Q, [&](chart::EraseSwrWindow &w) {
        EXPECT_EQ(w.windowTitle(), u"Erase Q Circle"_s);
        EXPECT_EQ(listed(w.list()), QStringList{u"1"_s});
        pick(w.list(), 0);
        click(w.eraseButton());
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(state().lastQCursor, -1);
    EXPECT_EQ(inkCount(kMagenta), 0);
    EXPECT_FALSE(action("EraseQcursor")->isEnabled());
}

// Erasing starts from the value the list kept, in single precision: 2.3 is kept as about
// 2.29999995. Drawing and erasing must therefore follow the same curve, or a fringe of the
// coloured one would remain, and a single pixel of it fails the count.
TEST_F(CursorTest, ValuesRoundedToSinglePrecisionEraseWithoutATrace)
{
    struct Case
    {
        CursorKind kind;
        QString typed;
        QColor ink;
    };
    const Case cases[] = {{CursorKind::Swr, u"2.3"_s, kCyan},
                          {CursorKind::Swr, u"1.0000001"_s, kCyan},
                          {CursorKind::Q, u"1.1"_s, kMagenta},
                          {CursorKind::Q, u"0.3"_s, kMagenta}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        setValues(c.kind, {c.typed});
        eraseWindow(c.kind, [&](chart::EraseSwrWindow &w) {
            ASSERT_EQ(w.list()->count(), 1);
            // The entry is the text of the single precision value, so the expected text goes
            // through toFloat() as well. For 1.0000001 that conversion already changes the number.
            EXPECT_EQ(w.list()->item(0)->text(), chart::cursorValueText(c.typed.toFloat()));
            pick(w.list(), 0);
            click(w.eraseButton());
        });
        EXPECT_EQ(inkCount(c.ink), 0);
    }
}

TEST_F(CursorTest, EraseReselectsTheLastEntryAndClosesWhenEmpty)
{
    setValues(CursorKind::Swr, {u"1.5"_s, u"2"_s, u"3"_s});
    eraseWindow(CursorKind::Swr, [&](chart::EraseSwrWindow &w) {
        EXPECT_EQ(w.objectName(), u"EraseSWR"_s);
        EXPECT_EQ(w.windowTitle(), u"Erase SWR Circle"_s);
        EXPECT_EQ(w.findChild<QLabel *>(u"Erase"_s)->text(), u"Select erasing carsor"_s);
        EXPECT_EQ(w.frameGeometry().bottomRight(), window().frameGeometry().bottomRight());
        EXPECT_EQ(listed(w.list()), (QStringList{u"1.5"_s, u"2"_s, u"3"_s}));

        // Erase with nothing chosen only beeps.
        click(w.eraseButton());
        // The window opens with no entry selected, so Erase has nothing to work on until a row is
        // picked.
        EXPECT_EQ(platform.beeps, 1);
        EXPECT_EQ(state().lastSwrCursor, 2);

        pick(w.list(), 1);
        // Picking a row hands the focus to Erase, so a click followed by Enter erases without a
        // second click.
        EXPECT_TRUE(w.eraseButton()->hasFocus());
        QTest::keyClick(w.eraseButton(), Qt::Key_Return);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(listed(w.list()), (QStringList{u"1.5"_s, u"3"_s}));
        ASSERT_EQ(w.list()->selectedItems().size(), 1);
        EXPECT_EQ(w.list()->selectedItems().front()->text(), u"3"_s);
        // The values behind the erased one move down: 3 goes from index 2 to index 1 and the last
        // index drops from 2 to 1, keeping the stored order the same as the listed one.
        EXPECT_EQ(state().lastSwrCursor, 1);
        EXPECT_EQ(state().swrCursors[0], 1.5f);
        EXPECT_EQ(state().swrCursors[1], 3.0f);
        EXPECT_FALSE(circleShown(1.0 / 3.0, chart::kSwrCursorColour));
        // The white circle of SWR 2, radius 1/3, must not damage its neighbours of radius 0.2 and
        // 0.5.
        EXPECT_TRUE(circleShown(radiusOf(1.5), chart::kSwrCursorColour));
        EXPECT_TRUE(circleShown(radiusOf(3), chart::kSwrCursorColour));

        click(w.eraseButton()); // 3, the entry chosen for us
        EXPECT_EQ(listed(w.list()), QStringList{u"1.5"_s});
        EXPECT_EQ(w.list()->selectedItems().front()->text(), u"1.5"_s);
        click(w.eraseButton());
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(state().lastSwrCursor, -1);
    EXPECT_EQ(inkCount(kCyan), 0);
    EXPECT_FALSE(action("EraseSWRCircle")->isEnabled());
}

TEST_F(CursorTest, ExitKeepsTheListAndTheEraseItem)
{
    setValues(CursorKind::Swr, {u"2"_s});
    eraseWindow(CursorKind::Swr, [&](chart::EraseSwrWindow &w) {
        pick(w.list(), 0);
        // Escape acts as Exit even with a row selected: selecting alone erases nothing.
        QTest::keyClick(w.list(), Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(state().lastSwrCursor, 0);
    EXPECT_TRUE(action("EraseSWRCircle")->isEnabled());
    EXPECT_TRUE(circleShown(1.0 / 3.0, chart::kSwrCursorColour));
}

// What is listed is what is shown: every full rebuild draws the listed SWR
// cursors and Q lines again, the resize's and the one after erasing a
// marker, so a later erase takes away a curve that is there.
TEST_F(CursorTest, EveryRebuildDrawsTheListedCursorsAndQLines)
{
    placeImpedance(25, 25);
    placeImpedance(100, 0);
    setValues(CursorKind::Swr, {u"2"_s, u"5"_s});
    setValues(CursorKind::Q, {u"1"_s});
    // The line is probed at 20 + j20 and 20 - j20, away from point 0 at 25 + j25. That point also
    // lies on the Q 1 line, so the last check makes sure its marker still shows its own colour
    // where the line runs.
    auto expectShown = [&] {
        EXPECT_TRUE(circleShown(1.0 / 3.0, chart::kSwrCursorColour));
        EXPECT_TRUE(circleShown(radiusOf(5), chart::kSwrCursorColour));
        EXPECT_TRUE(inkAt(gammaOf({20, 20}), kMagenta)) << "X = R";
        EXPECT_TRUE(inkAt(gammaOf({20, -20}), kMagenta)) << "X = -R";
        EXPECT_TRUE(inkAt(gammaOf({25, 25}), QColor(chart::paletteRgb(chart::pointColour(0)))));
    };
    {
        SCOPED_TRACE("resize");
        QWidget *view = window().chartView();
        window().resize(window().width() + 50, window().height() + 40);
        // The view takes its new size through events, so looking at once could test the old
        // picture. The height waited for belongs to the 40 added above; change them together.
        ASSERT_TRUE(
            waitFor("the view to take its new height", [&] { return view->height() == 460; }));
        QApplication::processEvents();
        expectShown();
    }
    {
        SCOPED_TRACE("erasing a marker");
        // Erasing a marker asks for confirmation, so the answer has to be ready before the command
        // runs.
        platform.answer(Platform::Answer::Ok);
        action("EraseMarker")->trigger();
        ASSERT_EQ(state().lastPoint, 0);
        expectShown();
    }
    EXPECT_EQ(state().lastSwrCursor, 1);
    EXPECT_EQ(state().lastQCursor, 0);
    eraseWindow(CursorKind::Q, [&](chart::EraseSwrWindow &w) {
        pick(w.list(), 0);
        click(w.findChild<QPushButton *>(u"Command1"_s));
    });
    EXPECT_EQ(inkCount(kMagenta), 0);
}

// A chart switch draws the old grid in white and the new one over the
// picture; the listed SWR cursors and Q lines are then drawn again on top,
// as a full rebuild draws them: no pixel of theirs is missing.
TEST_F(CursorTest, AChartSwitchDrawsTheListedCursorsAndQLinesAgain)
{
    placeImpedance(25, 25);
    setValues(CursorKind::Swr, {u"3"_s});
    setValues(CursorKind::Q, {u"1"_s});
    // The pixels strongly of a cursor's colour.
    const auto cursorPixels = [&] {
        const QImage &image = bench().surface.image();
        std::vector<bool> mask;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                mask.push_back(
                    testing_chart::coverage(image.pixel(x, y), chart::kSwrCursorColour) >= 0.5 ||
                    testing_chart::coverage(image.pixel(x, y), chart::kQLineColour) >= 0.5);
        return mask;
    };
    for (const char *item : {"Y_chart", "I_chart", "Z_chart"}) {
        SCOPED_TRACE(item);
        action(item)->trigger();
        const std::vector<bool> switched = cursorPixels();
        window().redrawAll();
        const std::vector<bool> rebuilt = cursorPixels();
        int missing = 0;
        // Counts pixels the full rebuild has and the switched picture lacks. Extra cursor pixels
        // after the switch are not counted.
        for (std::size_t i = 0; i < rebuilt.size(); ++i)
            missing += rebuilt[i] && !switched[i];
        EXPECT_EQ(missing, 0);
    }
}

// Like every other command, the cursor commands first commit a frequency or
// Zo still being typed, before their window opens.
TEST_F(CursorTest, CommandsFirstCommitTheConditionsPanel)
{
    action("All_Clear")->trigger(); // no point: Zo may change
    QLineEdit *zoReal = window().findChild<QLineEdit *>(u"ZoReal"_s);
    for (const CursorKind kind : {CursorKind::Swr, CursorKind::Q}) {
        SCOPED_TRACE(kind == CursorKind::Q ? "Q" : "SWR");
        // The two passes use different values because the state keeps the first: with 60 both
        // times, the second pass would succeed without any commit.
        const QString typed = kind == CursorKind::Q ? u"75"_s : u"60"_s;
        type(zoReal, typed);
        double zoInWindow = 0;
        drawWindow(kind, [&](chart::SetSwrWindow &w) {
            // Read while the window is open; reading after drawWindow() returned could not tell a
            // commit made before opening from one made later.
            zoInWindow = state().zo.re;
            QTest::keyClick(w.valueBox(), Qt::Key_Escape);
        });
        EXPECT_EQ(zoInWindow, typed.toDouble());
    }
}

TEST_F(CursorTest, ClearEmptiesBothLists)
{
    placeImpedance(25, 25);
    setValues(CursorKind::Swr, {u"2"_s, u"3"_s});
    setValues(CursorKind::Q, {u"1"_s});
    action("All_Clear")->trigger();
    EXPECT_EQ(state().lastSwrCursor, -1);
    EXPECT_EQ(state().lastQCursor, -1);
    EXPECT_FALSE(action("EraseSWRCircle")->isEnabled());
    EXPECT_FALSE(action("EraseQcursor")->isEnabled());
    // An empty list is not enough: the curves must be gone from the picture too, since nothing
    // would be left in the list to erase them by.
    EXPECT_EQ(inkCount(kCyan), 0);
    EXPECT_EQ(inkCount(kMagenta), 0);

    // A value set after Clear starts a new list, with no trace of the earlier 2 and 3.
    setValues(CursorKind::Swr, {u"4"_s});
    eraseWindow(CursorKind::Swr, [&](chart::EraseSwrWindow &w) {
        EXPECT_EQ(listed(w.list()), QStringList{u"4"_s});
        click(w.exitButton());
    });
}

// Each EraseMarker removes one point, so the last index goes from 1 to 0 and then to -1. The lists
// outlive the first removal and are emptied by the second, which also disables both erase items.
TEST_F(CursorTest, ErasingPointsKeepsTheListsUntilTheLastPointGoes)
{
    placeImpedance(25, 25);
    placeImpedance(100, -50);
    setValues(CursorKind::Swr, {u"2"_s});
    setValues(CursorKind::Q, {u"1"_s});

    platform.answer(Platform::Answer::Ok);
    action("EraseMarker")->trigger();
    ASSERT_EQ(state().lastPoint, 0);
    EXPECT_EQ(state().lastSwrCursor, 0);
    EXPECT_EQ(state().lastQCursor, 0);
    EXPECT_TRUE(action("EraseSWRCircle")->isEnabled());
    EXPECT_TRUE(action("EraseQcursor")->isEnabled());

    platform.answer(Platform::Answer::Ok);
    action("EraseMarker")->trigger();
    ASSERT_EQ(state().lastPoint, -1);
    EXPECT_EQ(state().lastSwrCursor, -1);
    EXPECT_EQ(state().lastQCursor, -1);
    EXPECT_FALSE(action("EraseSWRCircle")->isEnabled());
    EXPECT_FALSE(action("EraseQcursor")->isEnabled());
}

} // namespace

// The stored values and their texts, without windows.
TEST(CursorValues, ReadAndWrite)
{
    // Reading decides only whether the text is one plain finite decimal number; limits are applied
    // elsewhere, which is why -2 reads well here though Set refuses a negative SWR. Blanks around
    // the number and a leading plus are accepted, while a decimal comma, hexadecimal, a unit
    // suffix, an unfinished exponent and anything too large for a double give no value.
    struct Read
    {
        const char *text;
        std::optional<double> value;
    };
    const Read reads[] = {
        {"2.3", 2.3},
        {" 1.5 ", 1.5},
        {"+4", 4.0},
        {"-2", -2.0},
        {".5", 0.5},
        {"1e2", 100.0},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"+-2", std::nullopt},
        {"1,5", std::nullopt},
        {"0x10", std::nullopt},
        {"1e", std::nullopt},
        {"nan", std::nullopt},
        {"infinity", std::nullopt},
        {"1e999", std::nullopt},
        {"3m", std::nullopt},
    };
    for (const Read &r : reads) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(chart::readCursorValue(QString::fromLatin1(r.text)), r.value);
    }
    struct Write
    {
        float value;
        const char *text;
    };
    // The text is the short decimal form of the float. Written with the digits of a double, 2.3f
    // would come out as about 2.29999995.
    const Write writes[] = {{2.3f, "2.3"}, {1.0f, "1"},     {100.0f, "100"},
                            {0.1f, "0.1"}, {16.5f, "16.5"}, {1e30f, "1e+30"}};
    for (const Write &w : writes)
        EXPECT_EQ(chart::cursorValueText(w.value), QString::fromLatin1(w.text));
    EXPECT_EQ(chart::scrollPositionText(23), u"2.3"_s);
}

// Calls the drawing directly, because Set would refuse 1e300 as too large for single precision.
// Squaring such a reactance gives infinity, and dividing infinity by infinity gives NaN.
TEST(CursorValues, HugeQLineHandsNoNaNToTheSurface)
{
    // Far beyond where the conversion's squares overflow.
    AppState state;
    // Without the fixture nobody fills in the state, so the test sets the reference impedance
    // itself.
    state.zo = {50.0, 0.0};
    ChartSurface surface;
    ASSERT_TRUE(surface.fit(QSize(200, 200), 1.0));
    chart::drawQLine(surface, state, 1e300, chart::kQLineColour);
    // The surface's current position is where a following line would start, so a NaN left there
    // could spoil later drawing. The check rules out infinity as well.
    EXPECT_TRUE(std::isfinite(surface.currentX));
    EXPECT_TRUE(std::isfinite(surface.currentY));
}
