// The band response window as a user meets it: the band of the active
// point's network with its edges, following the point picked in the list
// and an element window's preview, and its locus on the chart, which goes
// without a trace.
#include "bandfixture.h"

#include "band/bandplot.h"
#include "chart/palette.h"
#include "network/numbertext.h"
#include "points/conditionpanel.h"
#include "points/markerpanel.h"
#include "points/simplecombo.h"
#include "support/imageprobe.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>

#include <cmath>
#include <complex>

using namespace Qt::StringLiterals;

namespace {

using BandResponseTest = BandFixture;

// The L-network worked out directly: Z = 1 / (1 / (10 + jωL) + jωC).
double lNetworkSwr(double hz, double pi)
{
    const double w = 2.0 * pi * hz;
    const std::complex<double> z1(10.0, w * 3.1831e-9);
    const std::complex<double> z = 1.0 / (1.0 / z1 + std::complex<double>(0.0, w * 6.3662e-12));
    const double g = std::abs((z - 50.0) / (z + 50.0));
    return (1.0 + g) / (1.0 - g);
}

// The frequency between `inside` (SWR ≤ 2) and `outside` where SWR is 2.
double lNetworkEdge(double inside, double outside, double pi)
{
    for (int i = 0; i < 200; ++i) {
        const double mid = (inside + outside) / 2.0;
        (lNetworkSwr(mid, pi) <= 2.0 ? inside : outside) = mid;
    }
    return inside;
}

// Pixels white in `before` that hold `ink` in `after`: what a figure left
// behind on the background. (Drawing a path again over itself darkens its
// antialiased edge, which is no trace.)
int inkLeftOnWhite(const QImage &before, const QImage &after, QColor ink)
{
    int n = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixelColor(x, y) == QColor(Qt::white) &&
                probe::coverage(after.pixelColor(x, y), ink) >= 0.25)
                ++n;
    return n;
}

void clickEntry(MarkerPanel &panel, int row)
{
    QListWidget *list = panel.markerList->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

} // namespace

TEST_F(BandResponseTest, ItemSitsInAGroupOfItsOwnBelowTheOptionMenu)
{
    const QList<QAction *> items = window().menu(u"M_option"_s)->actions();
    ASSERT_GE(items.size(), 2);
    EXPECT_TRUE(items[items.size() - 2]->isSeparator());
    EXPECT_EQ(items[items.size() - 2]->objectName(), u"BandDash"_s);
    EXPECT_EQ(items.back()->objectName(), u"BandResponse"_s);
    EXPECT_EQ(items.back()->text(), u"Band response..."_s);
    // Open without a point, it says there is none and draws nothing.
    band::BandWindow &w = openBand();
    EXPECT_EQ(w.edgesLabel()->text(), u"No point on the chart"_s);
    EXPECT_TRUE(band().shownLocus().empty());
}

TEST_F(BandResponseTest, LNetworkShowsBothEdgesAsWorkedOutByHand)
{
    buildLNetwork();
    band::BandWindow &w = openBand();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isModal());
    EXPECT_EQ(w.windowTitle(), u"Band response"_s);
    EXPECT_EQ(w.networkLabel()->text(), u"Point 2"_s);
    EXPECT_EQ(w.edgesLabel()->text(), u"SWR ≤ 2: 777.6 MHz – 1.181 GHz, 40.4 %"_s);

    const double pi = state().piValue;
    const band::PlotData &data = w.plot()->data();
    ASSERT_TRUE(data.lowerEdgeHz && data.upperEdgeHz);
    EXPECT_NEAR(*data.lowerEdgeHz / lNetworkEdge(1e9, 5e8, pi), 1.0, 2e-6);
    EXPECT_NEAR(*data.upperEdgeHz / lNetworkEdge(1e9, 2e9, pi), 1.0, 2e-6);
    // Every sample of the plot is the network read back from the labels.
    ASSERT_EQ(data.frequenciesHz.size(), 201u);
    EXPECT_DOUBLE_EQ(data.frequenciesHz.front(), 800e6);
    EXPECT_DOUBLE_EQ(data.frequenciesHz.back(), 1.2e9);
    for (std::size_t i = 0; i < data.samples.size(); i += 20) {
        SCOPED_TRACE(data.frequenciesHz[i]);
        ASSERT_TRUE(data.samples[i].valid);
        EXPECT_NEAR(data.samples[i].swr / lNetworkSwr(data.frequenciesHz[i], pi), 1.0, 1e-9);
    }
}

// The README's match of 100 Ω stays under SWR 2 down to 0 Hz: there is no
// lower edge to show.
TEST_F(BandResponseTest, MatchThatReachesDownToZeroHertzHasOnlyAnUpperEdge)
{
    placeImpedance(100, 0);
    rotate("Rotare_PC", setValue(u"1.5915p"_s, true));
    rotate("Rotate_SL", setValue(u"7.9577n"_s, true));
    band::BandWindow &w = openBand();
    EXPECT_EQ(w.edgesLabel()->text(), u"SWR ≤ 2: up to 1.414 GHz, no lower edge down to 0 Hz"_s);
    EXPECT_FALSE(w.plot()->data().lowerEdgeHz.has_value());
}

TEST_F(BandResponseTest, FollowsThePointPickedInTheList)
{
    buildLNetwork();
    band::BandWindow &w = openBand();
    MarkerPanel &panel = *window().markerPanel();
    clickEntry(panel, 1);
    ASSERT_TRUE(waitFor("point 1 shown", [&] { return w.networkLabel()->text() == u"Point 1"_s; }));
    EXPECT_TRUE(w.edgesLabel()->text().startsWith(u"SWR ≤ 2: not met at 1 GHz"_s));
    clickEntry(panel, 2);
    ASSERT_TRUE(waitFor("point 2 shown", [&] { return w.networkLabel()->text() == u"Point 2"_s; }));
    EXPECT_TRUE(w.edgesLabel()->text().endsWith(u"40.4 %"_s));

    // A new operating frequency (confirmed) is the new centre: the design
    // frequency of the typed values stays, so the match is off.
    platform.answer(Platform::Answer::Ok);
    QLineEdit *frequency = window().conditionPanel()->frequency;
    frequency->setFocus();
    frequency->selectAll();
    QTest::keyClicks(frequency, u"2G"_s);
    QTest::keyClick(frequency, Qt::Key_Return);
    ASSERT_EQ(state().frequencyHz, 2e9);
    ASSERT_TRUE(waitFor("the new centre", [&] {
        return w.edgesLabel()->text().startsWith(u"SWR ≤ 2: not met at 2 GHz"_s);
    }));
    EXPECT_EQ(w.startBox()->text(), u"1.6GHz"_s);

    // A new marker is the active point: a fixed load, the same at every frequency.
    placeImpedance(25, 0);
    ASSERT_TRUE(waitFor("point 3 shown", [&] { return w.networkLabel()->text() == u"Point 3"_s; }));
    EXPECT_EQ(w.edgesLabel()->text(), u"SWR ≤ 2: no edge from 0 Hz to 20 GHz"_s);

    // Clear leaves nothing to show.
    action("All_Clear")->trigger();
    ASSERT_TRUE(waitFor("no point shown",
                        [&] { return w.edgesLabel()->text() == u"No point on the chart"_s; }));
    EXPECT_TRUE(w.plot()->data().samples.empty());
    EXPECT_TRUE(band().shownLocus().empty());
}

// Each Set shows the previewed element's band; Cansel goes back to the
// start point and leaves no pixel of the preview's band locus.
TEST_F(BandResponseTest, TracksAPreviewAndCancelLeavesNoTraceOfItsLocus)
{
    placeImpedance(10, 0);
    rotate("Rotate_SL", setValue(u"3.1831n"_s, true));
    band::BandWindow &w = openBand();
    const QColor previewInk = chart::paletteRgb(chart::pointColour(2));
    ASSERT_EQ(probe::countInk(window().surface().image(), previewInk), 0);

    QStringList seen;
    int inkDuringPreview = 0;
    rotate("Rotare_PC", [&](QDialog &d) {
        for (const QString &value : {u"6.3662p"_s, u"10p"_s}) {
            QLineEdit *box = d.findChild<QLineEdit *>(u"ElementValue"_s);
            box->selectAll();
            QTest::keyClicks(box, value);
            QTest::mouseClick(d.findChild<QPushButton *>(u"Command1"_s), Qt::LeftButton);
            seen << w.networkLabel()->text() + u" "_s + w.edgesLabel()->text();
        }
        inkDuringPreview = probe::countInk(window().surface().image(), previewInk);
        QTest::mouseClick(d.findChild<QPushButton *>(u"Command3"_s), Qt::LeftButton);
    });
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0], u"Preview of point 2 SWR ≤ 2: 777.6 MHz – 1.181 GHz, 40.4 %"_s);
    EXPECT_TRUE(seen[1].startsWith(u"Preview of point 2 SWR ≤ 2: not met"_s))
        << seen[1].toStdString();
    EXPECT_GT(inkDuringPreview, 0);

    EXPECT_EQ(state().lastPoint, 1);
    EXPECT_EQ(w.networkLabel()->text(), u"Point 1"_s);
    EXPECT_EQ(probe::countInk(window().surface().image(), previewInk), 0);
    // The start point's own band is still drawn.
    EXPECT_EQ(band().shownLocus().colour, chart::pointColour(1));
}

// The locus: drawn while the window is open, again after every full redraw
// and chart switch, and gone with the window.
TEST_F(BandResponseTest, LocusSurvivesRedrawsAndGoesWithTheWindow)
{
    buildLNetwork();
    const QColor ink = chart::paletteRgb(chart::pointColour(2));
    // The ends of the span lie off every path.
    const auto atEnds = [&] {
        const ChartSurface &surface = window().surface();
        const band::PlotData &data = band().window()->plot()->data();
        const rf::Complex lo = data.samples.front().gamma;
        const rf::Complex hi = data.samples.back().gamma;
        return probe::inkNear(surface, lo.re, lo.im, ink) &&
               probe::inkNear(surface, hi.re, hi.im, ink);
    };
    // The picture as every full redraw draws the points (a commit draws
    // them a little differently).
    window().redrawAll();
    const QImage before = window().surface().image();
    openBand();
    EXPECT_TRUE(atEnds());
    sizeChart(800, 380);
    EXPECT_TRUE(atEnds());
    action("Y_chart")->trigger();
    EXPECT_TRUE(atEnds());
    action("I_chart")->trigger();
    action("Z_chart")->trigger();
    sizeChart(900, 420);
    EXPECT_TRUE(atEnds());

    band().window()->close();
    ASSERT_TRUE(waitFor("the window to go", [&] { return band().window() == nullptr; }));
    const QImage after = window().surface().image();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(inkLeftOnWhite(before, after, ink), 0);
}

// A chart switch while the window is open, then its close: no pixel of the
// locus is left, and the white erase has cut no grid line, point or path.
TEST_F(BandResponseTest, ClosingAfterAChartSwitchLeavesTheChartAsItWas)
{
    buildLNetwork();
    action("Y_chart")->trigger();
    action("Z_chart")->trigger();
    const QImage before = window().surface().image();
    openBand();
    action("Y_chart")->trigger();
    action("Z_chart")->trigger();
    clickEntry(*window().markerPanel(), 1);
    ASSERT_TRUE(waitFor("point 1's locus",
                        [&] { return band().shownLocus().colour == chart::pointColour(1); }));
    band().close();
    const QImage after = window().surface().image();
    for (const PaletteIndex colour : {chart::pointColour(1), chart::pointColour(2)})
        EXPECT_EQ(inkLeftOnWhite(before, after, chart::paletteRgb(colour)), 0);
    // No pixel that held ink is white now: nothing was cut.
    int cut = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != QColor(Qt::white).rgb() &&
                after.pixel(x, y) == QColor(Qt::white).rgb())
                ++cut;
    EXPECT_EQ(cut, 0);
}

// The locus drawn over a constant curve, moved by a picked point (an
// erase in white each time) and closed: the chart is as it was to the
// pixel, the curve's arcs the erases cut included.
TEST_F(BandResponseTest, ClosingLeavesEveryPixelAsBeforeConstantCurvesIncluded)
{
    buildLNetwork();
    window().redrawAll(); // the points as every full redraw draws them
    action("CircleConstR")->trigger();
    const QImage before = window().surface().image().copy();
    openBand();
    clickEntry(*window().markerPanel(), 1);
    ASSERT_TRUE(waitFor("point 1's locus",
                        [&] { return band().shownLocus().colour == chart::pointColour(1); }));
    ASSERT_NE(window().surface().image(), before);
    band().close();
    EXPECT_EQ(window().surface().image(), before);
    EXPECT_EQ(window().surface().keptFigures().size(), 1u);
}
