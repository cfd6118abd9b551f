// The open measurement as data: its trace's Γ against the chart's Zo, the
// frequency picks of the From measurement window, the thinned trace and its
// hit test, the measured load of markers placed from it, and the data a
// saved design keeps.
#include "chart/chartframe.h"
#include "formats/touchstonewriter.h"
#include "kernel/appstate.h"
#include "measure/frommeasurement.h"
#include "measure/measurement.h"
#include "measure/openmeasurement.h"
#include "measure/trace.h"
#include "points/erasemarker.h"
#include "points/pointlist.h"
#include "rf/conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <variant>

using namespace Qt::StringLiterals;
using measure::Measurement;

namespace {

measure::OpenMeasurement opened(const QByteArray &text, const QString &name = u"load.s1p"_s,
                                int port = 0)
{
    auto read = measure::readNetwork(text, name);
    EXPECT_TRUE(std::holds_alternative<formats::Network>(read))
        << std::get<QString>(read).toStdString();
    return {name, std::get<formats::Network>(std::move(read)), port};
}

// Five frequencies, S11 in RI against 50 ohms, the dip at 1 GHz.
const QByteArray kAntenna = "! antenna\n# GHz S RI R 50\n"
                            "0.9 0.5 0\n0.95 0.3 0.1\n1.0 0.05 0.02\n1.05 0.2 -0.3\n1.1 0.4 -0.4\n";

} // namespace

struct ZoCase
{
    const char *name;
    const char *file;
    rf::Complex chartZo;
    rf::Complex gamma; // worked out by hand
    friend void PrintTo(const ZoCase &c, std::ostream *os) { *os << c.name; }
};

class TraceGammaTest : public ::testing::TestWithParam<ZoCase>
{
};

TEST_P(TraceGammaTest, GoesThroughTheImpedanceToTheChartsZo)
{
    const ZoCase &c = GetParam();
    Measurement m;
    m.replace(opened(QByteArray(c.file)));
    const auto g = m.gammas(c.chartZo);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_NEAR(g[0].re, c.gamma.re, 1e-12);
    EXPECT_NEAR(g[0].im, c.gamma.im, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Files, TraceGammaTest,
    ::testing::Values(
        // 50 ohms matched on a 50 ohm chart stays at the centre.
        ZoCase{"Matched50On50", "# MHz S RI R 50\n100 0 0\n", {50, 0}, {0, 0}},
        // A 75 ohm reference, matched: Z = 75, (75 - 50) / (75 + 50).
        ZoCase{"Matched75On50", "# MHz S RI R 75\n100 0 0\n", {50, 0}, {0.2, 0}},
        // S = 0.2 against 50 is Z = 50 * 1.2 / 0.8 = 75: the centre of a 75 chart.
        ZoCase{"Gamma02At50On75", "# MHz S RI R 50\n100 0.2 0\n", {75, 0}, {0, 0}},
        // S = -0.2 against 75 is Z = 75 * 0.8 / 1.2 = 50.
        ZoCase{"GammaMinus02At75On50", "# MHz S RI R 75\n100 -0.2 0\n", {50, 0}, {0, 0}},
        // An open stays on the rim whatever the reference: Γ = 1.
        ZoCase{"OpenAt75On50", "# MHz S MA R 75\n100 1 0\n", {50, 0}, {1, 0}},
        // Z = 50 + j50 (S against 50: j / (2 + j) = 0.2 + j0.4) on a 75 chart:
        // (-25 + j50) / (125 + j50).
        ZoCase{"InductiveOn75",
               "# MHz S RI R 50\n100 0.2 0.4\n",
               {75, 0},
               {(-25.0 * 125 + 50.0 * 50) / (125.0 * 125 + 50 * 50),
                (50.0 * 125 + 25.0 * 50) / (125.0 * 125 + 50 * 50)}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MeasurementTest, GammasFollowZoAndCloseEmptiesEverything)
{
    Measurement m;
    EXPECT_TRUE(m.gammas({50, 0}).empty());
    m.replace(opened("# MHz S RI R 50\n100 0 0\n"));
    EXPECT_EQ(m.gammas({50, 0})[0].re, 0.0);
    EXPECT_NEAR(m.gammas({25, 0})[0].re, 25.0 / 75.0, 1e-15);
    m.close();
    EXPECT_FALSE(m.isOpen());
    EXPECT_TRUE(m.frequencies().empty());
    EXPECT_FALSE(measure::measurementData(m));
}

TEST(MeasurementTest, AnOpenSweepHoldsLessThanThreeTimesItsData)
{
    // A resonance's smooth arc, as a swept antenna gives.
    QByteArray text = "# Hz S RI R 50\n";
    constexpr int kFrequencies = 100'001;
    for (int k = 0; k < kFrequencies; ++k) {
        const double a = 3.0 * k / kFrequencies;
        text += QByteArray::number(1'000'000 + k) + ' ' +
                QByteArray::number(0.1 + 0.5 * std::cos(a), 'g', 12) + ' ' +
                QByteArray::number(0.5 * std::sin(a), 'g', 12) + '\n';
    }
    Measurement m;
    m.replace(opened(text));
    ASSERT_EQ(m.frequencies().size(), std::size_t(kFrequencies));
    m.traceVertices({50, 0}, 400.0);
    const std::size_t data = kFrequencies * sizeof(rf::Complex);
    EXPECT_LT(m.bytesUsed(), 3 * data);
}

TEST(MeasurementTest, SavedDataReopensThroughTheWriterOrIsRefusedLeavingTheOpenOne)
{
    Measurement saved;
    saved.replace(opened("# GHz S RI R 75\n1 0.1 0 0.9 0 0.9 0 0.3 0\n2 0.2 0.1 0.8 0 0.8 0 "
                         "0.3 -0.1\n",
                         u"amp.s2p"_s, 1));
    const std::optional<measure::MeasurementData> data = measure::measurementData(saved);
    ASSERT_TRUE(data);
    // As a design keeps it: written as text, read back.
    const std::string text = formats::writeTouchstone(data->network);
    auto read = measure::readNetwork(QByteArray::fromStdString(text), u"saved.s2p"_s);
    ASSERT_TRUE(std::holds_alternative<formats::Network>(read));

    Measurement m;
    m.replace(opened(kAntenna, u"antenna.s1p"_s));
    EXPECT_FALSE(measure::reopenMeasurement(
        m, {data->fileName, std::get<formats::Network>(std::move(read)), data->port}));
    EXPECT_EQ(m.open()->fileName, u"amp.s2p"_s);
    const auto g = m.gammas({50, 0});
    const auto was = saved.gammas({50, 0});
    EXPECT_TRUE(std::equal(g.begin(), g.end(), was.begin(), was.end()));

    // Refused: no such port, or a network no reader gives.
    formats::Network unordered = data->network;
    std::swap(unordered.frequencies[0], unordered.frequencies[1]);
    formats::Network badReference = data->network;
    badReference.references[1] = 0;
    formats::Network shortS = data->network;
    shortS.s.pop_back();
    const measure::MeasurementData refused[] = {
        {u"x.s2p"_s, data->network, 2}, {u"x.s2p"_s, data->network, -1},
        {u"x.s2p"_s, unordered, 0},     {u"x.s2p"_s, badReference, 0},
        {u"x.s2p"_s, shortS, 0},        {u"x.s2p"_s, formats::Network{}, 0},
    };
    for (const measure::MeasurementData &r : refused) {
        const std::optional<QString> why = measure::reopenMeasurement(m, r);
        ASSERT_TRUE(why);
        EXPECT_TRUE(why->startsWith(u"x.s2p: "_s)) << why->toStdString();
        EXPECT_EQ(m.open()->fileName, u"amp.s2p"_s);
    }
}

struct PickCase
{
    const char *name;
    const char *text;
    bool interpolate;
    std::optional<double> hz; // none: no pick
    bool interpolated;
    rf::Complex gamma;
    friend void PrintTo(const PickCase &c, std::ostream *os) { *os << c.name; }
};

class PickTest : public ::testing::TestWithParam<PickCase>
{
};

TEST_P(PickTest, SnapsOrInterpolates)
{
    const PickCase &c = GetParam();
    Measurement m;
    m.replace(opened(kAntenna));
    const auto pick = measure::pickAt(m.frequencies(), m.gammas({50, 0}), QString::fromUtf8(c.text),
                                      c.interpolate);
    ASSERT_EQ(pick.has_value(), c.hz.has_value());
    if (!pick)
        return;
    EXPECT_DOUBLE_EQ(pick->hz, *c.hz);
    EXPECT_EQ(pick->interpolated, c.interpolated);
    EXPECT_NEAR(pick->gamma.re, c.gamma.re, 1e-12);
    EXPECT_NEAR(pick->gamma.im, c.gamma.im, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Antenna, PickTest,
    ::testing::Values(
        PickCase{"ExactFrequency", "1G", false, 1e9, false, {0.05, 0.02}},
        PickCase{"SnapsToNearest", "1.02GHz", false, 1e9, false, {0.05, 0.02}},
        PickCase{"SnapsBelowTheBand", "1M", false, 0.9e9, false, {0.5, 0}},
        PickCase{"SnapsAboveTheBand", "5G", false, 1.1e9, false, {0.4, -0.4}},
        // 1.02 GHz is 0.4 of the way from 1 to 1.05 GHz.
        PickCase{"InterpolatesInGamma",
                 "1.02G",
                 true,
                 1.02e9,
                 true,
                 {0.05 + 0.4 * 0.15, 0.02 + 0.4 * -0.32}},
        PickCase{"MeasuredWhileInterpolating", "950M", true, 0.95e9, false, {0.3, 0.1}},
        PickCase{"OutsideTheBandInterpolating", "1.2G", true, std::nullopt, false, {}},
        PickCase{"NotANumber", "1,0G", false, std::nullopt, false, {}},
        PickCase{"Zero", "0", false, std::nullopt, false, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PickTest, LowestIsTheDip)
{
    Measurement m;
    m.replace(opened(kAntenna));
    EXPECT_EQ(measure::lowestPick(m.frequencies(), m.gammas({50, 0})).hz, 1e9);
}

TEST(TraceTest, ThinsToOneVertexPerPixelKeepingBothEnds)
{
    const ChartFrame frame = ChartFrame::fit(QSizeF(420, 420)); // 200 pixels a unit
    std::vector<rf::Complex> circle(100'001);
    for (std::size_t k = 0; k < circle.size(); ++k) {
        const double a = 2 * std::numbers::pi * double(k) / double(circle.size() - 1) * 0.75;
        circle[k] = {0.5 * std::cos(a), 0.5 * std::sin(a)};
    }
    const auto vertices = measure::traceVertices(frame.scale() * 2.0, circle);
    // Three quarters of a circle of radius 100 pixels, 200 device pixels:
    // about 940 device pixels long, each crossed once or twice.
    EXPECT_LT(vertices.size(), 2500u);
    EXPECT_GT(vertices.size(), 900u);
    EXPECT_EQ(vertices.front(), QPointF(circle.front().re, circle.front().im));
    EXPECT_EQ(vertices.back(), QPointF(circle.back().re, circle.back().im));
    // A sparse sweep loses nothing.
    const std::vector<rf::Complex> sparse = {{0, 0}, {0.5, 0}, {0.5, 0.5}};
    EXPECT_EQ(measure::traceVertices(frame.scale(), sparse).size(), 3u);
}

TEST(TraceTest, HitFindsTheNearerEndOfTheSegmentWithinReach)
{
    const ChartFrame frame = ChartFrame::fit(QSizeF(420, 420)); // 200 pixels a unit
    const std::vector<rf::Complex> trace = {{0, 0}, {0.5, 0}, {0.5, 0.5}};
    struct Row
    {
        double x, y;
        std::optional<std::size_t> hit;
    } rows[] = {
        {0.1, 0.01, 0},             // 2 pixels off the first segment, near its start
        {0.4, -0.01, 1},            // near its end
        {0.51, 0.4, 2},             // beside the second segment, near the last point
        {0.25, 0.03, std::nullopt}, // 6 pixels away
        {0.7, 0.7, std::nullopt},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << ", " << r.y);
        EXPECT_EQ(measure::traceHit(frame, trace, r.x, r.y, 4.0), r.hit);
    }
}

TEST(PlacedPointTest, MeasuredLoadFollowsTheMarkerThroughErasingAndClearing)
{
    AppState state;
    setDefaults(state);
    setConstants(state);
    points::clearPoints(state);
    Measurement m;
    m.replace(opened(kAntenna));

    points::addPoint(state, 10, 0, ValueKind::Impedance, {}, {}); // typed: 0
    const rf::Complex g = m.gammas(state.zo)[2];
    const rf::Complex z = rf::gammaToImpedance(g.re, g.im, state.zo);
    points::addPoint(state, z.re, z.im, ValueKind::Impedance, {}, {}); // from the file: 1
    m.notePlacedPoint(state.points[1]);
    points::addPoint(state, 20, 5, ValueKind::Impedance, u"[+5Ω]"_s, u"SX"_s); // rotation: 2

    EXPECT_FALSE(m.measuredLoad(state, 0));
    EXPECT_FALSE(m.measuredLoad(state, 2));
    std::optional<network::Load> load = m.measuredLoad(state, 1);
    ASSERT_TRUE(load);
    EXPECT_FALSE(load->isFixed());

    // Erasing the point before it moves it down a slot, and its parent's
    // erasure turns it "MK": still the measured load, now at slot 0.
    state.activePoint = 0;
    points::eraseActivePoint(state);
    ASSERT_EQ(state.points[0].opCode, u"MK"_s);
    load = m.measuredLoad(state, 0);
    ASSERT_TRUE(load);
    // The load is the file's, between its frequencies too, even after closing it.
    m.close();
    load = m.measuredLoad(state, 0);
    ASSERT_TRUE(load);
    const auto at = load->at(1.025e9);
    ASSERT_TRUE(at);
    const rf::Complex zAt = rf::cDiv(at->v, at->i);
    const rf::Complex gAt = rf::impedanceToGamma(zAt.re, zAt.im, state.zo);
    EXPECT_NEAR(gAt.re, 0.05 + 0.5 * 0.15, 1e-9);
    EXPECT_NEAR(gAt.im, 0.02 + 0.5 * -0.32, 1e-9);
    EXPECT_FALSE(load->at(2e9));

    points::clearPoints(state);
    EXPECT_FALSE(m.measuredLoad(state, 0));
}
