// Erasing the active point through the "Erace marker" command: the question,
// the re-linking of derived points, the rebuilt chart and list.
#include "chart/chartimage.h"
#include "points/erasemarker.h"
#include "rf/conversions.h"
#include "support/rotationfixture.h"

#include <QRadioButton>

using namespace Qt::StringLiterals;
using namespace testing_chart;

// Triggers the erase command with the answer to its question set beforehand, then checks the
// points, the list entries and the colours painted on the chart. The helpers write the active
// point straight into the state and then have the marker panel show it, so both agree before the
// command runs. A point's index is its position: erasing one moves the later points down, and
// their parent links and colours must follow.
class EraseTest : public RotationFixture
{
protected:
    // A point as a rotation commits it from `parent`.
    void addRotation(rf::Complex z, const QString &code, const QString &label, int parent)
    {
        // addPoint takes no parent argument; the new point is linked to whichever point is active,
        // so this has to come first.
        state().activePoint = std::int16_t(parent);
        points::addPoint(state(), z.re, z.im, ValueKind::Impedance, label, code);
        window().markerPanel()->showPoint(state().lastPoint);
    }
    void pick(int index)
    {
        state().activePoint = std::int16_t(index);
        window().markerPanel()->showPoint(index);
    }
    void erase(Platform::Answer answer = Platform::Answer::Ok)
    {
        // The question comes up while the action is being triggered, so its answer must already be
        // waiting.
        platform.answer(answer);
        action("EraseMarker")->trigger();
    }
    QPointF gammaOf(rf::Complex z)
    {
        // The conversion uses the current Zo, so the place looked at matches the one where the
        // chart draws the point.
        const rf::Complex g = rf::impedanceToGamma(z.re, z.im, state().zo);
        return {g.re, g.im};
    }
    double inkAt(rf::Complex z, PaletteIndex colour)
    {
        return coverageNear(window().surface(), gammaOf(z), colour, 2);
    }
};

TEST_F(EraseTest, AsksWithTheIndexAndCancelChangesNothing)
{
    placeImpedance(50, 0);
    placeImpedance(100, 0);
    placeImpedance(25, 25);
    pick(1);
    // A deep copy, so later painting can't alter the picture compared against.
    const QImage before = window().surface().image().copy();
    const QStringList listed = entries();
    erase(Platform::Answer::Cancel);
    ASSERT_NE(platform.lastMessage(), nullptr);
    EXPECT_EQ(platform.lastMessage()->text, u"マーカー  1 を削除します"_s);
    EXPECT_EQ(platform.lastMessage()->title, u"Erase Marker"_s);
    EXPECT_EQ(platform.lastMessage()->style, Platform::StyleQuestion);
    EXPECT_EQ(state().lastPoint, 2);
    EXPECT_EQ(entries(), listed);
    EXPECT_EQ(window().surface().image(), before);
}

TEST_F(EraseTest, ChildOfTheErasedPointBecomesAPlainMarker)
{
    // Off the grid's lines, so the colours read cleanly.
    placeImpedance(100, 0);
    // Point 2 hangs on point 1 and point 1 on point 0, so erasing 1 leaves point 2 without the
    // start of its path.
    addRotation({100, 50}, u"SL"_s, u"[+ 8nH]"_s, 0);
    addRotation({25, 25}, u"PR"_s, u"[//50Ω]"_s, 1);
    pick(1);
    erase();
    ASSERT_EQ(state().lastPoint, 1);
    // The active index stays at 1, which now names the former point 2.
    EXPECT_EQ(state().activePoint, 1);
    const ChartPoint &p = state().points[1];
    EXPECT_EQ(p.parent, -1);
    EXPECT_EQ(p.opCode, u"MK"_s);
    EXPECT_EQ(p.labelLength, 0);
    // An empty label is still padded with blanks to its full width; labelLength alone tells that
    // nothing is in it.
    EXPECT_EQ(p.label, QString(kLabelWidth, u' '));
    EXPECT_EQ(entries().size(), 2);
    EXPECT_TRUE(entries()[1].startsWith(u" 1: "_s));
    // The erased path and its label are gone; the former point 2 is drawn
    // in colour 1 without a path.
    EXPECT_LE(inkAt({100, 25}, 1), 0.0);
    EXPECT_GT(inkAt({25, 25}, 1), 0.5);
    EXPECT_EQ(window().markerPanel()->markerList->currentIndex(), 1);
}

TEST_F(EraseTest, SiblingKeepsItsParentAndPath)
{
    placeImpedance(100, 0);
    addRotation({100, 50}, u"SL"_s, u"[+ 8nH]"_s, 0);
    addRotation({100, -50}, u"SC"_s, u"[+ 3pF]"_s, 0);
    pick(1);
    erase();
    ASSERT_EQ(state().lastPoint, 1);
    EXPECT_EQ(state().points[1].parent, 0);
    EXPECT_EQ(state().points[1].opCode, u"SC"_s);
    // 100-j25 lies halfway along the path from 100 to 100-j50. The point moved from index 2 to 1,
    // so the path must appear in colour 1.
    EXPECT_GT(inkAt({100, -25}, 1), 0.5) << "its path is replayed in its new colour";
    EXPECT_LE(inkAt({100, 25}, 1), 0.0);
}

TEST_F(EraseTest, ChainOfThreeKeepsItsLinksWhenTheFirstGoes)
{
    placeImpedance(50, 0);
    placeImpedance(100, 0);
    addRotation({100, 50}, u"SX"_s, u" [+j50 Ω]"_s, 1);
    addRotation({100, 100}, u"SX"_s, u" [+j50 Ω]"_s, 2);
    pick(0);
    erase();
    ASSERT_EQ(state().lastPoint, 2);
    EXPECT_EQ(state().activePoint, 0);
    // Both links drop by one with their targets, from 1 and 2 to 0 and 1. A link left as it was
    // would make a point its own parent.
    EXPECT_EQ(state().points[1].parent, 0);
    EXPECT_EQ(state().points[2].parent, 1);
    EXPECT_GT(inkAt({100, 75}, chart::pointColour(2)), 0.5);
}

TEST_F(EraseTest, ErasingTheLastAndTheOnlyPoint)
{
    placeImpedance(50, 0);
    placeImpedance(100, 0);
    placeImpedance(25, 0);
    // The point placed last is active, so no pick is needed. With nothing after it to move up, the
    // active index falls back to the new last point.
    erase();
    EXPECT_EQ(state().lastPoint, 1);
    EXPECT_EQ(state().activePoint, 1);

    erase();
    erase();
    EXPECT_EQ(state().lastPoint, -1);
    EXPECT_EQ(state().activePoint, -1);
    EXPECT_FALSE(window().markerPanel()->isVisible());
    // These commands need a point to work on, so an empty list must disable them.
    for (const char *name :
         {"M_Rotate", "M_Circle", "EraseMarker", "EraseSWRCircle", "EraseQcursor"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(action(name)->isEnabled());
    }
    EXPECT_EQ(state().lastSwrCursor, -1);
    EXPECT_EQ(state().lastQCursor, -1);

    // The freed number is used again.
    placeImpedance(75, 0);
    // Numbering restarts at 0 after the list was emptied, and the command becomes available again.
    EXPECT_EQ(state().lastPoint, 0);
    EXPECT_TRUE(action("EraseMarker")->isEnabled());
}
