// The path replay: a cleared chart gets every point back, and each point a
// rotation produced gets its path from its parent in the point's colour.
#include "app/startup.h"
#include "chart/chartimage.h"
#include "chart/chartsurface.h"
#include "kernel/appstate.h"
#include "points/pointlist.h"
#include "rf/conversions.h"
#include "rf/lineimpedance.h"
#include "rotation/replay.h"

#include <gtest/gtest.h>

#include <complex>

using namespace Qt::StringLiterals;
using namespace testing_chart;

namespace {

class ReplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setDefaults(state);
        setConstants(state);
        points::clearPoints(state);
        ASSERT_TRUE(surface.fit(QSize(600, 420), 1.0));
        surface.clear();
    }

    // A point as a rotation commits it: the active point is its parent.
    void add(rf::Complex z, const QString &code, const QString &label, int parent)
    {
        state.activePoint = std::int16_t(parent);
        points::addPoint(state, z.re, z.im, ValueKind::Impedance, label, code);
    }

    QPointF gammaOf(rf::Complex z) const
    {
        const rf::Complex g = rf::impedanceToGamma(z.re, z.im, state.zo);
        return {g.re, g.im};
    }

    AppState state;
    ChartSurface surface;
};

TEST_F(ReplayTest, SeriesAndParallelPathsComeBackFromTheirParentsInTheirColours)
{
    add({50, 0}, u"  "_s, QString(), -1);
    add({50, 50}, u"SL"_s, u"[+ 8nH]"_s, 0);  // along constant R
    add({25, 0}, u"PR"_s, u"[//50Ω]"_s, 0);   // along constant B: G from 0.02 to 0.04
    add({50, -40}, u"SC"_s, u"[+ 4pF]"_s, 0); // a branch from the same parent
    rotation::replayPaths(surface, state);

    EXPECT_GT(coverageNear(surface, gammaOf({50, 25}), 1), 0.5);
    EXPECT_GT(coverageNear(surface, gammaOf({50, -20}), 3), 0.5);
    // Half-way in the admittance plane: G 0.03 S is 33.3 ohms.
    EXPECT_GT(coverageNear(surface, gammaOf({1.0 / 0.03, 0}), chart::pointColour(2)), 0.5);
}

TEST_F(ReplayTest, PointFifteenIsDarkGreyAndSixteenIsBlack)
{
    add({50, 0}, u"  "_s, QString(), -1);
    for (int i = 1; i < 15; ++i)
        add({500.0 + 100 * i, 0}, u"  "_s, QString(), 0);
    add({50, -100}, u"SX"_s, u" [-j100 Ω]"_s, 0);
    add({50, 100}, u"SX"_s, u" [+j100 Ω]"_s, 0);
    rotation::replayPaths(surface, state);
    // White would be the erase colour: the path would not show at all.
    EXPECT_GT(coverageNear(surface, gammaOf({50, -50}), chart::kDarkGrey), 0.5);
    EXPECT_GT(coverageNear(surface, gammaOf({50, 50}), chart::kBlack), 0.5);
}

// An independent oracle for the line: Z0 (ZL + j Z0 tan bl) / (Z0 + j ZL tan bl).
std::complex<double> lineInput(std::complex<double> zl, double z0, double wavelengths)
{
    const double t = std::tan(2.0 * 3.14159265359 * wavelengths);
    const std::complex<double> j(0, 1);
    return z0 * (zl + j * z0 * t) / (z0 + j * zl * t);
}

TEST_F(ReplayTest, LineArcEndsOnItsPointWhateverPrefixItsLabelHolds)
{
    struct Row
    {
        const char *name;
        QString code, label;
        double z0, wavelengths;
    };
    const double lambdaPerDegree = 1.0 / 360.0;
    const Row rows[] = {
        {"quarter wave", u"LW"_s, u"[50Ω/.25λ]"_s, 50, 0.25},
        {"kilo-ohm line", u"LW"_s, u"[1kΩ/.1λ]"_s, 1000, 0.1},
        {"milli-wavelengths", u"LW"_s, u"[75Ω/125mλ]"_s, 75, 0.125},
        {"degrees", u"LP"_s, u"[100Ω/-30deg]"_s, 100, -30 * lambdaPerDegree},
    };
    const double wavelength = rf::wavelengthOf(state.frequencyHz);
    const rf::Complex load{100, 0};
    const Row metres{"metres", u"LM"_s,
                     u"[60Ω/"_s + QString::number(0.2 * wavelength * 1000) + u"mm]"_s, 60, 0.2};
    std::vector<Row> all(std::begin(rows), std::end(rows));
    all.push_back(metres);
    for (const Row &row : all) {
        SCOPED_TRACE(row.name);
        points::clearPoints(state);
        surface.clear();
        add(load, u"  "_s, QString(), -1);
        const std::complex<double> e = lineInput({load.re, load.im}, row.z0, row.wavelengths);
        add({e.real(), e.imag()}, row.code, row.label, 0);
        rotation::replayPaths(surface, state);
        // The dot at the end of the worked-out arc lies on the stored point.
        EXPECT_GT(coverageNear(surface, gammaOf({e.real(), e.imag()}), 1), 0.5);
        // And the arc passes half-way along the line.
        const std::complex<double> mid = lineInput({load.re, load.im}, row.z0, row.wavelengths / 2);
        EXPECT_GT(coverageNear(surface, gammaOf({mid.real(), mid.imag()}), 1, 2), 0.4);
    }
}

TEST_F(ReplayTest, MarkersAndOrphansGetNoPathAndNoLabel)
{
    add({50, 0}, u"  "_s, QString(), -1);
    add({50, 100}, u"MK"_s, u"[+ 16nH]"_s, 0);
    rotation::replayPaths(surface, state);
    EXPECT_LE(coverageNear(surface, gammaOf({50, 50}), 1), 0.0);
    EXPECT_GT(coverageNear(surface, gammaOf({50, 100}), 1), 0.5);
    // The number " 1 " alone: nothing printed far to the right of it.
    const QPoint textStart = devicePixel(surface, gammaOf({50, 100}) + QPointF(0, 0.1));
    const QImage beyond = surface.image().copy(QRect(textStart + QPoint(30, 0), QSize(80, 14)));
    EXPECT_EQ(nonWhitePixels(beyond), 0);
}

} // namespace
