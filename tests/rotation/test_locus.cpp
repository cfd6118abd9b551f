// The locus engine without a window: labels, scales, the preview colour,
// previews and their white erases on a clear surface, and commits.
#include "app/startup.h"
#include "chart/chartsurface.h"
#include "kernel/appstate.h"
#include "points/pointlist.h"
#include "rf/conversions.h"
#include "rotation/locus.h"
#include "rotation/scales.h"
#include "support/imageprobe.h"
#include "support/scriptedplatform.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Counts the pixels that differ from pure white in red, green or blue. Alpha is masked out, and a
// faint antialiased edge counts as much as a full line.
int nonWhitePixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xffffff) != 0xffffff ? 1 : 0;
    return n;
}

// Holds a state and a bare surface, with no window or chart grid, so what is not white was drawn
// by the code under test. The usual order is reset, startAt, a preview function fed with `shown`,
// then an erase or a commit with the preview it returned.
class LocusTest : public ::testing::Test
{
protected:
    void SetUp() override { reset(1.0); }

    // The program's defaults (1 GHz, Zo 50 + j0) on a white surface.
    void reset(qreal dpr)
    {
        // Starts from a new state so that a test can call reset inside a loop without points or
        // rotation cells left over from the case before.
        state = AppState();
        setDefaults(state);
        setConstants(state);
        points::clearPoints(state);
        ASSERT_TRUE(surface.fit(QSize(640, 480), dpr));
        surface.clear();
    }

    // A start point r + jx at index 0, read in the code's plane.
    void startAt(double r, double x, const QString &code)
    {
        points::addPoint(state, r, x, ValueKind::Impedance, QString(), QString());
        state.rotationState.opCode = code;
        state.rotationState.startIndex = state.activePoint;
        // The table lookup gives null for a text that is no rotation, and it is dereferenced here,
        // so the code must be one of the table's.
        shown =
            rotation::startPreview(state, *rotation::findRotationElement(code), state.activePoint);
    }

    AppState state;
    ChartSurface surface;
    rotation::Preview shown;
};

TEST_F(LocusTest, LabelNamesTheElementAsTyped)
{
    struct Case
    {
        const char16_t *code;
        const char16_t *a;
        const char16_t *b;
        const char16_t *label;
    };
    // Blanks typed inside a number go: " 4 7 " gives 47. For SX the sign moves in front of the j,
    // and the place before the Ω holds a blank or the prefix letter, as in "j25 Ω" and "j2.2kΩ".
    // Values below one are rewritten with a prefix, 0.02 as 20m. MK is no rotation and gets an
    // empty label.
    const Case cases[] = {
        {u"SR", u"47", u"", u"[+47Ω]"},
        {u"SR", u" 4 7 ", u"", u"[+47Ω]"},
        {u"SL", u"10n", u"", u"[+ 10nH]"},
        {u"SC", u"10p", u"", u"[+ 10pF]"},
        {u"SX", u"-25", u"", u" [-j25 Ω]"},
        {u"SX", u"2.2k", u"", u" [+j2.2kΩ]"},
        {u"SX", u"0", u"", u" [+j0 Ω]"},
        {u"PR", u"50", u"", u"[//50Ω]"},
        {u"PL", u"4.7n", u"", u"[//4.7nH]"},
        {u"PC", u"10p", u"", u"[//10pF]"},
        {u"PX", u"-0.01", u"", u" [-j10mS]"},
        {u"SY", u"0.02", u"-0.01", u"[20m-j10mS]"},
        {u"SY", u"-0.02", u"0.01", u"[20m+j10mS]"},
        {u"PZ", u"25", u"-10", u"[//25-j10Ω]"},
        {u"LW", u"50", u"0.25", u"[50Ω/0.25λ]"},
        {u"LM", u"75", u"12.5m", u"[75Ω/12.5mm]"},
        {u"LP", u"1k", u"90", u"[1kΩ/90deg]"},
        {u"MK", u"47", u"", u""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((QString::fromUtf16(c.code) + u' ' + QString::fromUtf16(c.a)).toStdString());
        state.rotationState.opCode = QString::fromUtf16(c.code);
        // The value texts are padded to ten characters as fixed-width fields; the padding must not
        // show up in the label.
        state.rotationState.valueTextA = QString::fromUtf16(c.a).leftJustified(10);
        state.rotationState.valueTextB = QString::fromUtf16(c.b).leftJustified(10);
        EXPECT_EQ(rotation::rotationLabel(state.rotationState.opCode,
                                          state.rotationState.valueTextA,
                                          state.rotationState.valueTextB),
                  QString::fromUtf16(c.label));
    }
}

TEST_F(LocusTest, E12ScaleEnds)
{
    // Twelve positions make a decade. Position 72 is six decades above 1e-15, thus 1e-9, and 179
    // is fourteen decades and eleven steps, thus 8.2 x 0.1 = 0.82. The resistance scale has the
    // same steps but starts at 1e-6.
    EXPECT_DOUBLE_EQ(rotation::scaleValueLC(0), 1e-15);
    EXPECT_DOUBLE_EQ(rotation::scaleValueLC(72), 1e-9);
    EXPECT_DOUBLE_EQ(rotation::scaleValueLC(73), 1.2e-9);
    EXPECT_DOUBLE_EQ(rotation::scaleValueLC(179), 0.82);
    EXPECT_DOUBLE_EQ(rotation::scaleValueLC(180), 1.0);
    EXPECT_DOUBLE_EQ(rotation::scaleValueR(0), 1e-6);
    EXPECT_DOUBLE_EQ(rotation::scaleValueR(72), 1.0);
    EXPECT_DOUBLE_EQ(rotation::scaleValueR(111), 1.8e3);
    EXPECT_DOUBLE_EQ(rotation::scaleValueR(180), 1e9);

    // Going back, the position is twelve times the decimal logarithm above the scale's start,
    // rounded down. 5.6e-9 lies 72 + 12 log10(5.6) = 80.98 steps up and so shares position 80 with
    // 4.7e-9. Values beyond the scale are not held at its end: 1e12 ohms gives 18 x 12 = 216.
    EXPECT_EQ(rotation::scalePositionLC(4.7e-9), 80);
    EXPECT_EQ(rotation::scalePositionLC(5.6e-9), 80);
    EXPECT_EQ(rotation::scalePositionR(2.2), 76);
    EXPECT_EQ(rotation::scalePositionR(2000), 111);
    EXPECT_EQ(rotation::scalePositionR(5e9), 188);
    EXPECT_EQ(rotation::scalePositionR(1e12), 216);
}

// Every step of the bar read back as a typed value lands on its own
// position, or one below for 1.2, 5.6, 6.8 and 8.2 (their twelfth-decade
// grid value lies above them).
TEST_F(LocusTest, EveryE12StepGoesBackToItsPosition)
{
    for (int p = 0; p <= rotation::kE12Positions; ++p) {
        SCOPED_TRACE(p);
        const int index = p % 12;
        // Index 1 is 1.2, and 9 to 11 are 5.6, 6.8 and 8.2. For 1.2, 12 log10(1.2) is 0.95, which
        // rounds down to 0 instead of 1.
        const int below = (index == 1 || index >= 9) ? 1 : 0;
        EXPECT_EQ(rotation::scalePositionR(rotation::scaleValueR(p)), p - below);
        EXPECT_EQ(rotation::scalePositionLC(rotation::scaleValueLC(p)), p - below);
    }
}

TEST_F(LocusTest, ClampPullsToTheLimitsWithABeep)
{
    struct Case
    {
        double in;
        double out;
        bool pulled;
    };
    // The limits themselves are allowed: 180 and 0 pass unchanged and silently. Infinity is pulled
    // in like any other value too large or too small.
    for (const Case c : {Case{200, 180, true}, Case{-3, 0, true}, Case{180, 180, false},
                         Case{0, 0, false}, Case{1e300, 180, true}, Case{-INFINITY, 0, true}}) {
        SCOPED_TRACE(c.in);
        // A new platform for each case, so the beep count starts at zero.
        ScriptedPlatform platform;
        double v = c.in;
        EXPECT_EQ(rotation::clamp(v, 180, 0, platform), c.pulled);
        EXPECT_EQ(v, c.out);
        EXPECT_EQ(platform.beeps, c.pulled ? 1 : 0);
    }
}

TEST_F(LocusTest, ScrollStepComparesTheWholeCode)
{
    struct Case
    {
        const char16_t *code;
        double step;
    };
    // The imaginary part is there to show that it does not count: a tenth of the real part is 7.5,
    // while a tenth of the magnitude would be about 7.57.
    state.zo = {75, 10};
    const double wavelength = 299792458.0 / 1e9;
    // Case and trailing blanks matter: "LNLw" steps by 0.005, but "LNLW" and "SX " are unknown and
    // give a step of 0.
    for (const Case c : {Case{u"SX", 7.5}, Case{u"PZ", 7.5}, Case{u"LNZ", 7.5}, Case{u"PX", 1e-4},
                         Case{u"SY", 1e-4}, Case{u"LNL", wavelength / 1000}, Case{u"LNLw", 0.005},
                         Case{u"LNLp", 1.0}, Case{u"LNLW", 0.0}, Case{u"LN", 0.0},
                         Case{u"SX ", 0.0}, Case{u"", 0.0}}) {
        SCOPED_TRACE(QString::fromUtf16(c.code).toStdString());
        EXPECT_NEAR(rotation::scrollStep(state, QString::fromUtf16(c.code)), c.step,
                    1e-12 * std::max(1.0, c.step));
    }
    state.zo = {50, 0};
    EXPECT_DOUBLE_EQ(rotation::scrollStep(state, u"SX"_s), 5.0);
    EXPECT_NEAR(rotation::scrollStep(state, u"LNL"_s), 0.0003, 1e-6);
}

TEST_F(LocusTest, PreviewColourIsTheNewPointsWhateverTheStart)
{
    // The new point is stored after the last one; white, the erase colour,
    // would not show.
    for (const auto &[last, active] : {std::pair{0, 0}, {3, 0}, {14, 14}, {14, 2}, {30, 7}}) {
        // The pairs share a last point but differ in the start: 14 with 14 and 14 with 2 must both
        // give the colour of point 15. The last pair looks at point 31.
        state.lastPoint = std::int16_t(last);
        state.activePoint = std::int16_t(active);
        EXPECT_EQ(rotation::previewColour(state), chart::pointColour(last + 1))
            << "last point " << last << ", start point " << active;
        EXPECT_NE(rotation::previewColour(state), chart::kWhite);
    }
}

// Each preview drawn and then erased leaves the white surface white: the
// coloured locus, its black end dot and their antialiased edges.
TEST_F(LocusTest, PreviewThenEraseLeavesNoTrace)
{
    using Preview = std::function<std::optional<rotation::Preview>(ChartSurface &, AppState &,
                                                                   const rotation::Preview &)>;
    struct Case
    {
        const char *name;
        double r, x;
        const char16_t *code;
        Preview preview;
    };
    // The preview functions take the value at the end of the path, not the element's: 50 ohms plus
    // 47 is passed as 97, and minus 40 as 10. The start is written as an impedance even for
    // parallel elements; 30 + j40 becomes 0.012 - j0.016 S, from where the susceptance runs to
    // 0.03.
    const Case cases[] = {
        {"series X", 20, -30, u"SX",
         [](auto &s, auto &st, auto &p) { return rotation::previewSeriesX(s, st, p, 80); }},
        {"series R +47", 50, 50, u"SR",
         [](auto &s, auto &st, auto &p) { return rotation::previewSeriesR(s, st, p, 97); }},
        {"series R +1k", 50, 50, u"SR",
         [](auto &s, auto &st, auto &p) { return rotation::previewSeriesR(s, st, p, 1050); }},
        {"series R +10k", 50, 50, u"SR",
         [](auto &s, auto &st, auto &p) { return rotation::previewSeriesR(s, st, p, 1e4 + 50); }},
        {"series R +100k", 50, 50, u"SR",
         [](auto &s, auto &st, auto &p) { return rotation::previewSeriesR(s, st, p, 1e5 + 50); }},
        {"series R +1M", 50, 50, u"SR",
         [](auto &s, auto &st, auto &p) { return rotation::previewSeriesR(s, st, p, 1e6 + 50); }},
        {"series R -40", 50, -20, u"SR",
         [](auto &s, auto &st, auto &p) { return rotation::previewSeriesR(s, st, p, 10); }},
        {"parallel B", 30, 40, u"PX",
         [](auto &s, auto &st, auto &p) { return rotation::previewParallelB(s, st, p, 0.03); }},
        {"parallel G", 100, 80, u"PR",
         [](auto &s, auto &st, auto &p) { return rotation::previewParallelG(s, st, p, 0.05); }},
        {"to Y", 25, 25, u"PZ",
         [](auto &s, auto &st, auto &p) {
             // PZ is typed in ohms, yet its path is drawn towards an admittance, because parallel
             // elements add up as admittances. SY below is the reverse: typed in siemens, added in
             // series as an impedance.
             return rotation::previewToY(s, st, p, {0.01, -0.02});
         }},
        {"to Z", 25, 25, u"SY",
         [](auto &s, auto &st, auto &p) {
             return rotation::previewToZ(s, st, p, {90, -60});
         }},
        {"line", 100, -50, u"LW",
         [](auto &s, auto &st, auto &p) {
             return rotation::previewLine(s, st, p, {75, 0}, 0.11);
         }},
    };
    for (const qreal dpr : {1.0, 2.0}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at dpr " << dpr);
            reset(dpr);
            startAt(c.r, c.x, QString::fromUtf16(c.code));
            const std::optional<rotation::Preview> preview = c.preview(surface, state, shown);
            ASSERT_TRUE(preview);
            // Without this check a preview that drew nothing would pass the test for a clean
            // erase.
            ASSERT_GT(nonWhitePixels(surface.image()), 0);
            // The erase needs the preview that was returned, since that one holds the end of the
            // path just drawn; `shown` still describes the state before it.
            rotation::erasePreview(surface, state, *preview);
            EXPECT_EQ(nonWhitePixels(surface.image()), 0);
        }
    }
}

// A preview of no length: the end dot lands on the start and stays, since
// the next erase finds its end equal to its start.
TEST_F(LocusTest, PreviewOfNoLengthKeepsItsBlackDot)
{
    startAt(30, 20, u"SX"_s);
    // The end reactance of 20 equals the start's, so the path has no length.
    const std::optional<rotation::Preview> preview =
        rotation::previewSeriesX(surface, state, shown, 20);
    ASSERT_TRUE(preview);
    const rf::Complex g = rf::impedanceToGamma(30, 20, state.zo);
    EXPECT_TRUE(probe::inkNear(surface, g.re, g.im, Qt::black));
    // A deep copy, so that drawing on the surface later cannot alter the picture kept for
    // comparison.
    const QImage before = surface.image().copy();
    rotation::erasePreview(surface, state, *preview);
    EXPECT_EQ(surface.image(), before);
}

// An end value no point can hold is refused before anything is drawn.
TEST_F(LocusTest, UnusableEndDrawsAndStoresNothing)
{
    startAt(30, 20, u"SX"_s);
    // A good preview comes first, so that the refused calls have stored cells and ink which they
    // could spoil.
    const std::optional<rotation::Preview> preview =
        rotation::previewSeriesX(surface, state, shown, 60);
    ASSERT_TRUE(preview);
    const auto cells = state.rotationCells;
    const QImage before = surface.image().copy();
    // Infinity and not-a-number both come back as an empty result, and the state's cells and the
    // picture must stay as the good preview left them.
    EXPECT_FALSE(rotation::previewSeriesX(surface, state, *preview, INFINITY));
    EXPECT_FALSE(rotation::previewSeriesR(surface, state, *preview, NAN));
    EXPECT_EQ(state.rotationCells, cells);
    EXPECT_EQ(surface.image(), before);
}

TEST_F(LocusTest, CommitAddsTheEndWithParentCodeAndLabel)
{
    struct Case
    {
        // The kind is the plane in which the end is compared: impedance for the series element,
        // admittance for the parallel one.
        const char16_t *code;
        ValueKind kind;
        std::function<std::optional<rotation::Preview>(ChartSurface &, AppState &,
                                                       const rotation::Preview &)>
            preview;
        const char16_t *label;
    };
    // The first end is 30 + 47 = 77 ohms. The second is a conductance of 0.03 S, which does not
    // follow from the 47 in its label (0.012 + 1/47 is about 0.033): end and label are handed to
    // the commit separately and checked separately.
    const Case cases[] = {
        {u"SR", ValueKind::Impedance,
         [](auto &s, auto &st, auto &p) { return rotation::previewSeriesR(s, st, p, 77); },
         u"[+47Ω]"},
        {u"PR", ValueKind::Admittance,
         [](auto &s, auto &st, auto &p) { return rotation::previewParallelG(s, st, p, 0.03); },
         u"[//47Ω]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.code).toStdString());
        // The index 3 expected below holds just when the points of the previous case are gone.
        reset(1.0);
        for (const auto &[r, x] : {std::pair{30.0, 40.0}, {80.0, -10.0}, {20.0, 0.0}})
            points::addPoint(state, r, x, ValueKind::Impedance, QString(), QString());
        // With the start at 0 and the last point at 2, a commit that took the last point as parent
        // would be caught.
        state.activePoint = 0; // a start point that is not the last
        state.rotationState.startIndex = 0;
        const QString code = QString::fromUtf16(c.code);
        state.rotationState.opCode = code;
        const rotation::Preview start =
            rotation::startPreview(state, *rotation::findRotationElement(code), 0);
        const std::optional<rotation::Preview> preview = c.preview(surface, state, start);
        ASSERT_TRUE(preview);
        const rf::Complex end = preview->end;
        // Taken after the preview was drawn, so the difference counted at the end is what the
        // commit alone changed.
        const QImage before = surface.image().copy();
        rotation::commitPreview(surface, state, *preview,
                                rotation::rotationLabel(code, u"47"_s.leftJustified(10), {}), code);

        EXPECT_EQ(state.lastPoint, 3);
        EXPECT_EQ(state.activePoint, 3);
        const ChartPoint &p = state.points[3];
        EXPECT_EQ(p.parent, 0);
        EXPECT_EQ(p.opCode, QString::fromUtf16(c.code));
        // The label is cut to its recorded length before comparing, so padding in the stored text
        // does not matter.
        EXPECT_EQ(p.label.left(p.labelLength), QString::fromUtf16(c.label));
        const points::PointValues v = points::readPoint(state, 3, c.kind);
        // The tolerance is relative to each part, which works here because neither part of the two
        // ends is zero: 77 + j40 and 0.03 - j0.016.
        EXPECT_NEAR(v.first, end.re, 1e-9 * std::abs(end.re));
        EXPECT_NEAR(v.second, end.im, 1e-9 * std::abs(end.im));
        // Drawn with its number and label: new ink above the end.
        const QImage after = surface.image();
        int changed = 0;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                changed += after.pixel(x, y) != before.pixel(x, y) ? 1 : 0;
        EXPECT_GT(changed, 40);
    }
}

} // namespace
