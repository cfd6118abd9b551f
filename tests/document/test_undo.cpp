// Undo and Redo as a user meets them: every change of the design is one
// step named after it, and undoing or redoing it lands on the whole design
// as it was, with the list and the chart following.
#include "documentfixture.h"

#include "chart/chartsurface.h"
#include "points/markerpanel.h"
#include "support/imageprobe.h"

#include <QAction>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

using UndoTest = DocumentFixture;

TEST_F(UndoTest, EveryKindOfChangeIsOneStepThatUndoesAndRedoesWhole)
{
    // Each change in turn, on the design the ones before it made.
    struct Change
    {
        const char *step;
        std::function<void()> make;
        std::function<void()> before = [] {};
    };
    const std::vector<Change> changes = {
        {"marker 0", [this] { placeImpedance(25, 10); }},
        {"marker 1", [this] { clickChart(0.5, 0); }},
        {"rotation to point 2", [this] { seriesResistor(u"100"_s); }},
        {"SWR cursor", [this] { drawSwrCursor(u"2"_s); }},
        {"constant curve", [this] { action("CircleConstR")->trigger(); }},
        {"erase constant curve", [this] { action("EraseCircleR")->trigger(); }},
        {"admittance chart", [this] { action("Y_chart")->trigger(); }},
        {"frequency", [this] { commitFrequency(u"2G"_s); }},
        {"erase marker 1", [this] { action("EraseMarker")->trigger(); }, [this] { pickEntry(1); }},
        {"clear", [this] { action("All_Clear")->trigger(); }},
    };
    for (const auto &[step, change, prepare] : changes) {
        SCOPED_TRACE(step);
        prepare();
        const formats::Design before = design();
        const QStringList listBefore = entries();
        change();
        const formats::Design after = design();
        ASSERT_FALSE(formats::identical(before, after));
        EXPECT_EQ(undoText(), u"Undo "_s + QString::fromLatin1(step));
        const QStringList listAfter = entries();

        action("DesignUndo")->trigger();
        EXPECT_TRUE(formats::identical(design(), before));
        EXPECT_EQ(entries(), listBefore);
        EXPECT_EQ(redoText(), u"Redo "_s + QString::fromLatin1(step));

        action("DesignRedo")->trigger();
        EXPECT_TRUE(formats::identical(design(), after));
        EXPECT_EQ(entries(), listAfter);
    }
    EXPECT_EQ(platform.unscriptedDialogs, 0);
}

TEST_F(UndoTest, NothingChangedIsNoStepAndPickingAPointIsNone)
{
    EXPECT_FALSE(action("DesignUndo")->isEnabled());
    EXPECT_EQ(undoText(), u"Undo"_s);
    placeImpedance(25, 10);
    placeImpedance(50, 50);
    const int steps = document().history().stack().count();
    // Commands that change nothing, and a cancelled marker dialog.
    action("Z_chart")->trigger();
    platform.dialogScripts.push_back([](QDialog &d) { d.reject(); });
    action("Pset_Z")->trigger();
    pickEntry(0);
    commitFrequency(u"1G"_s);
    EXPECT_EQ(document().history().stack().count(), steps);
    EXPECT_EQ(state().activePoint, 0);
    // The step undone is the last marker; the active point comes back with it.
    action("DesignUndo")->trigger();
    EXPECT_EQ(state().lastPoint, 0);
    EXPECT_EQ(state().activePoint, 0);
}

TEST_F(UndoTest, UndoingAnEraseBringsThePointAndItsCurveBackOnTheChart)
{
    placeImpedance(25, 10);
    placeImpedance(100, -50);
    action("CircleConstSWR")->trigger();
    const QImage drawn = window().surface().image().copy();
    platform.answer(Platform::Answer::Ok);
    action("EraseMarker")->trigger();
    ASSERT_EQ(state().lastPoint, 0);
    EXPECT_NE(window().surface().image(), drawn);

    action("DesignUndo")->trigger();
    EXPECT_EQ(state().lastPoint, 1);
    EXPECT_EQ(window().surface().image(), drawn);
    EXPECT_EQ(window().surface().keptFigures().size(), 1u);
}

// A resize draws the chart anew without its constant curves: the design
// follows at once, and Undo then Redo of the curve's step lands on it, not
// on a curve the chart no longer shows.
TEST_F(UndoTest, UndoThenRedoAfterACurveWentWithAResizeGivesTheDesignBack)
{
    placeImpedance(25, 10);
    action("CircleConstR")->trigger();
    ASSERT_EQ(action("DesignUndo")->text(), u"Undo constant curve"_s);
    sizeChart(700, 380);
    ASSERT_TRUE(window().surface().keptFigures().empty());
    // What a save would write, before any further step.
    EXPECT_TRUE(window().document().design().curves.empty());
    const QImage shown = window().surface().image().copy();

    action("DesignUndo")->trigger();
    action("DesignRedo")->trigger();
    EXPECT_TRUE(window().surface().keptFigures().empty());
    EXPECT_EQ(window().surface().image(), shown);
}

// Steps further off than the one below and the one above forget the curve
// too: Undo or Redo of a marker made after it does not bring it back.
TEST_F(UndoTest, NoStepBringsBackACurveAResizeTookOff)
{
    for (const bool redo : {false, true}) {
        SCOPED_TRACE(redo ? "redo" : "undo");
        action("All_Clear")->trigger();
        sizeChart(900, 420);
        placeImpedance(25, 10);
        action("CircleConstR")->trigger();
        clickChart(0.5, 0);
        ASSERT_EQ(action("DesignUndo")->text(), u"Undo marker 1"_s);
        if (redo)
            action("DesignUndo")->trigger();
        sizeChart(redo ? 700 : 800, 380);
        ASSERT_TRUE(window().surface().keptFigures().empty());
        action(redo ? "DesignRedo" : "DesignUndo")->trigger();
        EXPECT_EQ(state().lastPoint, redo ? 1 : 0);
        EXPECT_TRUE(window().surface().keptFigures().empty());
        EXPECT_TRUE(window().document().design().curves.empty());
    }
}

// A redraw that took the curve off, noticed together with another change
// (a notation picked before the next step was looked for): that change is
// a step of its own, and still no step brings the curve back.
TEST_F(UndoTest, ACurveTakenOffWithAnotherChangeStaysOff)
{
    placeImpedance(25, 10);
    action("CircleConstR")->trigger();
    window().redrawAll(); // as a resize does
    QTest::mouseClick(window().markerPanel()->selectY, Qt::LeftButton);
    action("DesignUndo")->trigger(); // the notation
    action("DesignUndo")->trigger(); // the curve
    action("DesignRedo")->trigger();
    EXPECT_TRUE(window().surface().keptFigures().empty());
    EXPECT_TRUE(window().document().design().curves.empty());
}

// In a window too small to draw in nothing is redrawn, yet Undo and Redo
// of a curve still take it off and put it back in the design and in what
// the chart keeps for a print.
TEST_F(UndoTest, UndoAndRedoOfACurveInAWindowTooSmallToDrawIn)
{
    placeImpedance(25, 10);
    action("CircleConstR")->trigger();
    window().resize(window().width(), 1);
    QApplication::processEvents();
    ASSERT_TRUE(window().chartView()->geometry().intersected(window().rect()).isEmpty());
    action("DesignUndo")->trigger();
    EXPECT_TRUE(window().surface().keptFigures().empty());
    EXPECT_TRUE(window().document().design().curves.empty());
    action("DesignRedo")->trigger();
    EXPECT_EQ(window().surface().keptFigures().size(), 1u);
    EXPECT_EQ(window().document().design().curves.size(), 1u);
}

TEST_F(UndoTest, UndoToAnEmptyListDisablesThePointMenusAndRedoEnablesThem)
{
    placeImpedance(25, 10);
    drawSwrCursor(u"3"_s);
    action("All_Clear")->trigger();
    EXPECT_FALSE(action("EraseSWRCircle")->isEnabled());
    action("DesignUndo")->trigger();
    EXPECT_TRUE(action("EraseMarker")->isEnabled());
    EXPECT_TRUE(action("EraseSWRCircle")->isEnabled());
    EXPECT_EQ(state().lastSwrCursor, 0);
    action("DesignUndo")->trigger(); // the cursor
    action("DesignUndo")->trigger(); // the marker
    EXPECT_EQ(state().lastPoint, -1);
    EXPECT_FALSE(action("EraseMarker")->isEnabled());
    EXPECT_FALSE(action("DesignUndo")->isEnabled());
    action("DesignRedo")->trigger();
    EXPECT_TRUE(action("EraseMarker")->isEnabled());
    EXPECT_FALSE(action("EraseSWRCircle")->isEnabled());
}

TEST_F(UndoTest, AnOpenElementWindowTakesNoUndo)
{
    placeImpedance(25, 10);
    placeImpedance(50, 0);
    rotate("Rotate_SR", [this](QDialog &d) {
        QLineEdit *box = d.findChild<QLineEdit *>(u"ElementValue"_s);
        box->selectAll();
        QTest::keyClicks(box, u"100"_s);
        QTest::mouseClick(d.findChild<QPushButton *>(u"Command1"_s), Qt::LeftButton);
        // The keys and the item while the window is open.
        QTest::keyClick(&d, Qt::Key_Backspace, Qt::AltModifier);
        action("DesignUndo")->trigger();
        EXPECT_EQ(state().lastPoint, 1);
        QTest::mouseClick(d.findChild<QPushButton *>(u"Command2"_s), Qt::LeftButton);
    });
    ASSERT_EQ(state().lastPoint, 2);
    EXPECT_EQ(undoText(), u"Undo rotation to point 2"_s);
}

TEST_F(UndoTest, TheKeysWorkWithTheFocusInAConditionBox)
{
    placeImpedance(25, 10);
    QLineEdit *box = window().conditionPanel()->frequency;
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    box->setFocus();
    ASSERT_TRUE(waitFor("the box's focus", [&] { return box->hasFocus(); }));
    QTest::keyClick(box, Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(state().lastPoint, -1);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(state().lastPoint, 0);
    QTest::keyClick(box, Qt::Key_Backspace, Qt::AltModifier);
    QTest::keyClick(box, Qt::Key_Backspace, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(state().lastPoint, 0);
    // Ctrl+Z keeps the design's meaning: the impedance marker dialog.
    platform.dialogScripts.push_back(typeMarker(u"10"_s, u"0"_s));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state().lastPoint, 1);
}

} // namespace
