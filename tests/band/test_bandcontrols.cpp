// The band window's own controls: the span, the number of frequencies, the
// threshold and the quantity, what they refuse, the readout under the
// pointer, and the networks it reads from the point list.
#include "bandfixture.h"

#include "band/bandplot.h"
#include "network/numbertext.h"
#include "network/response.h"
#include "points/conditionpanel.h"
#include "points/pointlist.h"
#include "rotation/pointnetwork.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

using BandControlsTest = BandFixture;

double relative(rf::Complex a, rf::Complex b)
{
    return std::hypot(a.re - b.re, a.im - b.im) / std::hypot(b.re, b.im);
}

} // namespace

TEST_F(BandControlsTest, BoxesCommitWhatReadsAndRefuseTheRestWithABeep)
{
    placeImpedance(10, 0);
    rotate("Rotate_SL", setValue(u"3.1831n"_s, true));
    rotate("Rotare_PC", setValue(u"6.3662p"_s, true));
    band::BandWindow &w = openBand();
    // Each box's rows end on a text it takes: a refused text stays in its
    // box, and the window reads all of them.
    struct Row
    {
        const char *box;
        const char *text;
        std::optional<double> taken;
    };
    const auto field = [&](const char *box) {
        const band::BandSpan &span = w.span();
        const QString name = QString::fromLatin1(box);
        return name == u"Points"_s        ? double(span.points)
               : name == u"SpanPercent"_s ? span.spanPercent
                                          : span.thresholdSwr;
    };
    const Row rows[] = {
        {"Points", "10001", 10001}, {"Points", "10002", {}},    {"Points", "1", {}},
        {"Points", "2.5", {}},      {"Points", "11", 11},       {"SpanPercent", "0", {}},
        {"SpanPercent", "150", {}}, {"SpanPercent", "1,5", {}}, {"SpanPercent", "50", 50},
        {"Threshold", "1", {}},     {"Threshold", "1.5", 1.5},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.box) + " " + row.text);
        const double was = field(row.box);
        const int beeps = platform.beeps;
        QLineEdit *box = w.findChild<QLineEdit *>(QString::fromLatin1(row.box));
        retype(box, QString::fromLatin1(row.text));
        EXPECT_EQ(platform.beeps, beeps + (row.taken ? 0 : 1));
        EXPECT_EQ(field(row.box), row.taken.value_or(was));
        // A refused text stays in its box to be corrected.
        EXPECT_EQ(box->text(), QString::fromLatin1(row.text));
    }
    const band::PlotData &data = w.plot()->data();
    EXPECT_EQ(data.frequenciesHz.size(), 11u);
    EXPECT_DOUBLE_EQ(data.frequenciesHz.front(), 500e6);
    EXPECT_DOUBLE_EQ(data.frequenciesHz.back(), 1.5e9);
    EXPECT_TRUE(w.edgesLabel()->text().startsWith(u"SWR ≤ 1.5: "_s));
    // Around the centre the start and stop boxes show the range covered.
    EXPECT_EQ(w.startBox()->text(), u"500MHz"_s);
    EXPECT_EQ(w.stopBox()->text(), u"1.5GHz"_s);

    // Start and stop: the boxes open with the span shown, and take
    // frequencies with their prefixes; a stop below the start is refused.
    w.modeBox()->setCurrentIndex(1);
    Q_EMIT w.modeBox()->activated(1);
    EXPECT_TRUE(w.startBox()->isEnabled());
    EXPECT_FALSE(w.spanBox()->isEnabled());
    retype(w.startBox(), u"1.2 GHz"_s);
    retype(w.stopBox(), u"900M"_s);
    const int beeps = platform.beeps;
    retype(w.startBox(), u"600MHz"_s);
    EXPECT_EQ(platform.beeps, beeps);
    EXPECT_DOUBLE_EQ(w.plot()->data().frequenciesHz.front(), 600e6);
    EXPECT_DOUBLE_EQ(w.plot()->data().frequenciesHz.back(), 900e6);
}

TEST_F(BandControlsTest, QuantityAndPointerReadout)
{
    placeImpedance(25, 0);
    band::BandWindow &w = openBand();
    w.quantityBox()->setCurrentIndex(1);
    Q_EMIT w.quantityBox()->activated(1);
    EXPECT_EQ(w.plot()->data().quantity, band::Quantity::ReturnLoss);
    // 25 Ω on 50: |Γ| 1/3, 9.54 dB, at every frequency.
    EXPECT_NEAR(band::valueOf(w.plot()->data().samples[7], band::Quantity::ReturnLoss),
                -20 * std::log10(1.0 / 3.0), 1e-9);

    band::BandPlot &plot = *w.plot();
    // Straight to the band window: the main window may lie over it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const auto moveTo = [&](QPoint p) { QTest::mouseMove(w.windowHandle(), plot.mapTo(&w, p)); };
    const QRectF area = plot.plotArea();
    moveTo(area.center().toPoint());
    ASSERT_TRUE(waitFor("the readout", [&] { return !w.readoutLabel()->text().isEmpty(); }));
    EXPECT_EQ(w.readoutLabel()->text(), u"1 GHz: SWR 2, RL 9.542 dB, |Γ| 0.3333, Z 25 +j0 Ω"_s);
    moveTo(QPoint(2, 2));
    ASSERT_TRUE(waitFor("the readout to go", [&] { return w.readoutLabel()->text().isEmpty(); }));
}

// An operating frequency near the top of the doubles, typed in full: the
// span around it and the search above it end at the largest double, so
// every frequency plotted and every number shown is finite.
TEST_F(BandControlsTest, ASpanNearTheTopOfTheDoublesStaysFinite)
{
    retype(window().conditionPanel()->frequency, u"17"_s + QString(307, u'0'));
    ASSERT_EQ(state().frequencyHz, 1.7e308);
    placeImpedance(60, 10);
    band::BandWindow &w = openBand();
    const std::vector<double> &hz = w.plot()->data().frequenciesHz;
    ASSERT_EQ(hz.size(), std::size_t(w.span().points));
    EXPECT_TRUE(std::ranges::all_of(hz, [](double f) { return std::isfinite(f); }));
    EXPECT_TRUE(std::ranges::is_sorted(hz));
    EXPECT_EQ(hz.back(), std::numeric_limits<double>::max());
    EXPECT_FALSE(w.stopBox()->text().contains(u"Inf"_s)) << w.stopBox()->text().toStdString();
    EXPECT_EQ(w.edgesLabel()->text(), u"SWR ≤ 2: no edge from 0 Hz to 1.798e+296 THz"_s);
}

// A point's network lands on the point at the operating frequency, through
// both planes and a line; a marker whose parent was erased starts a path.
TEST_F(BandControlsTest, PointNetworksLandOnTheirPoints)
{
    placeImpedance(30, -40);
    rotate("Rotate_PR", setValue(u"200"_s, true));
    rotate("Rotate_Line_W", [](QDialog &d) {
        QLineEdit *length = d.findChild<QLineEdit *>(u"ElementValueLn"_s);
        length->selectAll();
        QTest::keyClicks(length, u".13"_s);
        QTest::mouseClick(d.findChild<QPushButton *>(u"Command1"_s), Qt::LeftButton);
        QTest::mouseClick(d.findChild<QPushButton *>(u"Command2"_s), Qt::LeftButton);
    });
    rotate("Rotate_SC", setValue(u"2.2p"_s, true));
    ASSERT_EQ(state().lastPoint, 3);
    for (int i = 0; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const std::optional<network::Network> n = rotation::networkOfPoint(state(), i);
        ASSERT_TRUE(n.has_value());
        EXPECT_EQ(n->elements.size(), std::size_t(i));
        const points::PointValues v = points::readPoint(state(), i, ValueKind::Impedance);
        const network::Sample s = network::evaluateAt(*n, state().zo, state().frequencyHz);
        EXPECT_LT(relative(s.impedance, {v.first, v.second}), 1e-9);
    }
    EXPECT_FALSE(rotation::networkOfPoint(state(), 4));

    // The measured load of a marker, where there is one, is the network's load.
    const rotation::LoadOf measured = [](int index) -> std::optional<network::Load> {
        if (index != 0)
            return std::nullopt;
        return network::Load::function([](double hz) -> std::optional<rf::Complex> {
            return rf::Complex{30.0 * hz / 1e9, -40.0};
        });
    };
    const std::optional<network::Network> atHalf = rotation::networkOfPoint(state(), 0, measured);
    ASSERT_TRUE(atHalf.has_value());
    EXPECT_LT(relative(network::evaluateAt(*atHalf, state().zo, 0.5e9).impedance, {15, -40}),
              1e-12);
}
