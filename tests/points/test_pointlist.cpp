// The point table: the parent links, the conversions on the way in and out
// in every notation, the fixed-width texts, and the bounds of the table.
#include "points/pointlist.h"

#include "app/startup.h"
#include "kernel/fixedtext.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using points::addPoint;
using points::readPoint;

// Checks that a point entered in any notation is kept as a reflection coefficient against Zo and
// reads back in the others, and that the 32-slot table keeps its links and bounds. addPoint fills
// the slot after lastPoint, makes it active and links it to the point that was active before;
// readPoint converts the stored gamma to the notation asked for. The fixture sets the constants
// and Zo and then empties the table, so a test starts with lastPoint and activePoint at -1.
class PointListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setConstants(state);
        state.zo = {50, 0};
        points::clearPoints(state);
    }

    void addMarkers(int count)
    {
        // Each marker gets a different impedance and so a different gamma, which lets a test tell
        // whether a slot's contents moved. Added in a row, each one becomes the parent of the
        // next.
        for (int i = 0; i < count; ++i)
            addPoint(state, 50 + i, i, ValueKind::Impedance, QString(), QString());
    }

    AppState state;
};

TEST_F(PointListTest, NewPointBecomesActiveWithPreviousActiveAsParent)
{
    addPoint(state, 50, 0, ValueKind::Impedance, QString(), QString());
    EXPECT_EQ(state.lastPoint, 0);
    EXPECT_EQ(state.activePoint, 0);
    EXPECT_EQ(state.points[0].parent, -1);

    addMarkers(9);
    // Separates the active point from the last one: the next point goes into slot 10, after the
    // last, but its parent is 5 and not 9.
    state.activePoint = 5;
    addPoint(state, 10, 20, ValueKind::Impedance, QString(), QString());
    EXPECT_EQ(state.lastPoint, 10);
    EXPECT_EQ(state.activePoint, 10);
    EXPECT_EQ(state.points[10].parent, 5);
}

TEST_F(PointListTest, ZoReadsBackInEveryNotation)
{
    // A Zo with a reactance shows a lost or flipped imaginary part, which would move the point off
    // the centre.
    state.zo = {75, -10};
    addPoint(state, 75, -10, ValueKind::Impedance, QString(), QString());
    // z - Zo is exactly zero here, so gamma can be compared without a tolerance.
    EXPECT_EQ(state.points[0].gamma, (rf::Complex{0, 0}));

    struct Row
    {
        const char *name;
        ValueKind kind;
        double first, second;
    };
    // 1 / (75 - j10) = (75 + j10) / 5725
    const Row rows[] = {
        {"impedance is zo", ValueKind::Impedance, 75, -10},
        {"admittance is 1/zo", ValueKind::Admittance, 75.0 / 5725, 10.0 / 5725},
        {"polar is magnitude 0 at angle 0", ValueKind::ReflectionPolar, 0, 0},
        {"rectangular is the origin", ValueKind::ReflectionRect, 0, 0},
        {"SWR is 1 at angle 0", ValueKind::SwrPhase, 1, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const points::PointValues v = readPoint(state, 0, row.kind);
        EXPECT_NEAR(v.first, row.first, 1e-12);
        EXPECT_NEAR(v.second, row.second, 1e-12);
    }
}

TEST_F(PointListTest, EveryNotationReadsBackAsEntered)
{
    struct Row
    {
        const char *name;
        ValueKind kind;
        double first, second;
    };
    // Both signs occur in the second value, so a dropped sign shows. The 135 degree row also needs
    // the quadrant: a plain arctangent of im / re would give -45.
    const Row rows[] = {
        {"capacitive impedance", ValueKind::Impedance, 30, -40},
        {"inductive admittance", ValueKind::Admittance, 0.01, -0.02},
        {"polar in the second quadrant", ValueKind::ReflectionPolar, 0.4, 135},
        {"rectangular below the axis", ValueKind::ReflectionRect, 0.3, -0.2},
        {"SWR 3 at -60 degrees", ValueKind::SwrPhase, 3, -60},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Emptying the table puts each row's point in slot 0, the one read below.
        points::clearPoints(state);
        addPoint(state, row.first, row.second, row.kind, QString(), QString());
        EXPECT_EQ(state.points[0].kind, row.kind);
        const points::PointValues v = readPoint(state, 0, row.kind);
        // Angles come back a few 1e-9 degrees off: the way in uses degToRad
        // from the program's pi, the way out the library's arctangent.
        EXPECT_NEAR(v.first, row.first, 1e-9);
        EXPECT_NEAR(v.second, row.second, 1e-8);
    }
}

TEST_F(PointListTest, OneImpedanceInEveryNotation)
{
    // 150 ohms against 50: gamma 0.5 on the positive real axis.
    addPoint(state, 150, 0, ValueKind::Impedance, QString(), QString());
    // (150 - 50) / (150 + 50) = 0.5.
    EXPECT_NEAR(state.points[0].gamma.re, 0.5, 1e-15);
    EXPECT_NEAR(readPoint(state, 0, ValueKind::Admittance).first, 1.0 / 150, 1e-15);
    EXPECT_NEAR(readPoint(state, 0, ValueKind::ReflectionPolar).first, 0.5, 1e-15);
    EXPECT_NEAR(readPoint(state, 0, ValueKind::ReflectionRect).first, 0.5, 1e-15);
    // From the magnitude 0.5: (1 + 0.5) / (1 - 0.5) = 3.
    EXPECT_NEAR(readPoint(state, 0, ValueKind::SwrPhase).first, 3, 1e-12);
}

TEST_F(PointListTest, SwrTwoAtNinetyDegreesPointsStraightUp)
{
    addPoint(state, 2, 90, ValueKind::SwrPhase, QString(), QString());
    // SWR 2 gives the magnitude (2 - 1) / (2 + 1) = 1/3. The real part is a third of the cosine of
    // 90 degrees, where a small error in pi shows directly, so its tolerance is wider than that of
    // the imaginary part, where the sine is flat.
    EXPECT_NEAR(state.points[0].gamma.re, 0, 1e-10);
    EXPECT_NEAR(state.points[0].gamma.im, 1.0 / 3, 1e-12);

    const points::PointValues v = readPoint(state, 0, ValueKind::SwrPhase);
    EXPECT_NEAR(v.first, 2, 1e-12);
    EXPECT_NEAR(v.second, 90, 1e-9);
}

TEST_F(PointListTest, ZeroAdmittanceLandsOnTheOpenCircuitEnd)
{
    // The guarded inverse of 0 is 1e30 + j0. Adding or subtracting 50 does not change 1e30 in a
    // double, so gamma comes out as 1.
    addPoint(state, 0, 0, ValueKind::Admittance, QString(), QString());
    EXPECT_DOUBLE_EQ(state.points[0].gamma.re, 1.0);
    EXPECT_DOUBLE_EQ(state.points[0].gamma.im, 0.0);
}

TEST_F(PointListTest, LabelAndOpCodeAreStoredAtTheirFixedWidths)
{
    addPoint(state, 50, 0, ValueKind::Impedance, u"[+10Ω]"_s, u"SX"_s);
    EXPECT_EQ(state.points[0].label, u"[+10Ω]"_s + QString(44, u' '));
    // The length is that of the text passed in, before padding or cutting, so the text can be told
    // from its trailing blanks.
    EXPECT_EQ(state.points[0].labelLength, 6);
    EXPECT_EQ(state.points[0].opCode, u"SX"_s);

    // A marker: empty label and the two-blank OpCode.
    addPoint(state, 50, 0, ValueKind::Impedance, QString(), QString());
    EXPECT_EQ(state.points[1].label, QString(kLabelWidth, u' '));
    EXPECT_EQ(state.points[1].labelLength, 0);
    EXPECT_EQ(state.points[1].opCode, u"  "_s);

    // Too long: both are cut, the label keeps its full length.
    const QString longLabel = QString(50, u'a') + QString(10, u'b');
    addPoint(state, 50, 0, ValueKind::Impedance, longLabel, u"LWX"_s);
    EXPECT_EQ(state.points[2].label, QString(50, u'a'));
    EXPECT_EQ(state.points[2].labelLength, 60);
    EXPECT_EQ(state.points[2].opCode, u"LW"_s);
}

TEST_F(PointListTest, FullTableIsNeitherOverrunNorReadOutside)
{
    addMarkers(kPointSlots);
    ASSERT_EQ(state.lastPoint, 31);
    // A copy taken while the table is full, to compare slot 31 with after the refused addition.
    const ChartPoint last = state.points[31];
    const rf::Complex zo = state.zo;

    // A caller that skipped hasRoom: nothing changes.
    addPoint(state, 10, 10, ValueKind::Impedance, u"x"_s, u"SX"_s);
    EXPECT_EQ(state.lastPoint, 31);
    EXPECT_EQ(state.activePoint, 31);
    EXPECT_EQ(state.points[31].gamma, last.gamma);
    EXPECT_EQ(state.points[31].label, last.label);
    EXPECT_EQ(state.zo, zo);

    // One slot before the table, the first one past it, and one far beyond; each must give zeros
    // without touching the array.
    for (const int index : {-1, 32, 1000}) {
        SCOPED_TRACE(index);
        const points::PointValues v = readPoint(state, index, ValueKind::Impedance);
        EXPECT_EQ(v.first, 0);
        EXPECT_EQ(v.second, 0);
    }
}

TEST_F(PointListTest, ClearEmptiesEverySlotAndTheNextPointUsesSlotZero)
{
    addMarkers(kPointSlots);
    // Markers already have a blank label, length 0 and the impedance kind, so one slot gets other
    // values; otherwise the checks below would pass without any clearing.
    state.points[7].label = QString(kLabelWidth, u'z');
    state.points[7].labelLength = 12;
    state.points[7].kind = ValueKind::SwrPhase;
    state.rotationCells.fill({1, 2});

    points::clearPoints(state);
    EXPECT_EQ(state.lastPoint, -1);
    EXPECT_EQ(state.activePoint, -1);
    for (const ChartPoint &p : state.points) {
        EXPECT_EQ(p.label, QString(kLabelWidth, u' '));
        EXPECT_EQ(p.labelLength, 0);
        EXPECT_EQ(p.gamma, (rf::Complex{0, 0}));
        EXPECT_EQ(p.kind, ValueKind::Impedance);
    }
    for (const rf::Complex &cell : state.rotationCells)
        EXPECT_EQ(cell, (rf::Complex{0, 0}));

    addPoint(state, 25, 0, ValueKind::Impedance, QString(), QString());
    EXPECT_EQ(state.lastPoint, 0);
    // activePoint was reset too; left at 31, it would have become the parent of this point.
    EXPECT_EQ(state.points[0].parent, -1);
}

TEST_F(PointListTest, ShiftDownKeepsParentLinksOnTheSamePoints)
{
    // Points 0 to 4; point 1 is erased. Point 2 already lost its link to it.
    addMarkers(5);
    state.points[2].parent = -1;
    state.points[3].parent = 0;
    state.points[4].parent = 3;
    state.points[4].opCode = u"PL"_s;
    state.points[4].label = fixedWidth(u"[L]"_s, kLabelWidth);
    state.points[4].labelLength = 3;
    state.points[4].kind = ValueKind::SwrPhase;
    const rf::Complex gamma4 = state.points[4].gamma;

    // The order must be ascending: each call overwrites slot i - 1, whose own point has by then
    // been moved down or, for slot 1, erased.
    for (int i = 2; i <= 4; ++i)
        points::shiftPointDown(state, i, 1);

    EXPECT_EQ(state.points[1].parent, -1);
    EXPECT_EQ(state.points[2].parent, 0); // before the erased point: unchanged
    EXPECT_EQ(state.points[3].parent, 2); // past it: follows its parent down
    EXPECT_EQ(state.points[3].gamma, gamma4);
    EXPECT_EQ(state.points[3].opCode, u"PL"_s);
    // The shift leaves slot 4 as it was, so its label still serves as the expected value.
    EXPECT_EQ(state.points[3].label, state.points[4].label);
    EXPECT_EQ(state.points[3].labelLength, 3);
    EXPECT_EQ(state.points[3].kind, ValueKind::SwrPhase);
}

TEST_F(PointListTest, ShiftDownOutsideTheTableIsIgnored)
{
    // Slot -1 would lie over the fields in front of the table.
    state.frequencyHz = 1e9;
    state.gridValues = {1, 2, 3};
    addMarkers(kPointSlots);
    const PointList before = state.points;
    // Moving point 0 down would write to slot -1, and moving point 32 would read past slot 31.
    points::shiftPointDown(state, 0, -1);
    points::shiftPointDown(state, 32, 0);
    for (int i = 0; i < kPointSlots; ++i)
        EXPECT_EQ(state.points[i].gamma, before[i].gamma) << i;
    EXPECT_EQ(state.frequencyHz, 1e9);
    EXPECT_EQ(state.gridValues, (std::array<double, 3>{1, 2, 3}));
}

} // namespace
