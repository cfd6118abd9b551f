// Where the features meet in the main window: what one feature hands to
// another through the window that owns both.
#include "band/bandplot.h"
#include "band/bandresponse.h"
#include "band/bandwindow.h"
#include "measure/frommeasurement.h"
#include "measure/measurecommands.h"
#include "support/appfixture.h"

#include <QFile>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Matched at 1 GHz only: S11 0.5 at 0.5 GHz, 0 at 1 GHz, -0.5 at 1.5 GHz.
const QByteArray kDip = "# GHz S RI R 50\n0.5 0.5 0\n1.0 0 0\n1.5 -0.5 0\n";

} // namespace

class FeatureJoinsTest : public AppFixture
{
protected:
    // Opens the dip measurement and places its matched marker at 1 GHz.
    void placeMeasuredMarker()
    {
        QFile file(dir.filePath(u"dip.s1p"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kDip);
        file.close();
        platform.openFileNames.push_back(file.fileName());
        action("OpenMeasurement")->trigger();
        ASSERT_TRUE(window().measurement().isOpen());
        measure::placeMeasured(window().workbench(), window().measurement(),
                               measure::Pick{1e9, {0, 0}, false});
        ASSERT_EQ(state().lastPoint, 0);
    }

    // The band response of the active point across its default span.
    const band::PlotData &bandData()
    {
        action("BandResponse")->trigger();
        band::BandWindow *w = window().bandResponse().window();
        EXPECT_NE(w, nullptr);
        return w->plot()->data();
    }
};

// A marker placed from a measurement is what was measured at every
// frequency of the band, not the impedance it has at the one it was placed at.
TEST_F(FeatureJoinsTest, BandResponseOfAMeasuredMarkerFollowsTheMeasurement)
{
    start();
    placeMeasuredMarker();
    const band::PlotData &data = bandData();
    ASSERT_FALSE(data.samples.empty());
    const std::size_t middle = data.samples.size() / 2;
    ASSERT_DOUBLE_EQ(data.frequenciesHz[middle], 1e9);
    ASSERT_TRUE(data.samples[middle].valid && data.samples.front().valid);
    EXPECT_NEAR(data.samples[middle].swr, 1.0, 1e-9);
    // A fixed 50 Ω load would be matched across the whole span.
    EXPECT_GT(data.samples.front().swr, 1.2);
    EXPECT_GT(data.samples.back().swr, 1.2);
}

// A saved design carries the open measurement: opened after the measurement
// was closed, it brings the measurement back whole.
TEST_F(FeatureJoinsTest, SavedDesignBringsItsMeasurementBack)
{
    start();
    placeMeasuredMarker();
    const std::vector<double> frequencies(window().measurement().frequencies().begin(),
                                          window().measurement().frequencies().end());
    const QString design = dir.filePath(u"design.json"_s);
    platform.saveFileNames.push_back(design);
    action("SaveDesignAs")->trigger();
    ASSERT_TRUE(QFile::exists(design));

    action("CloseMeasurement")->trigger();
    ASSERT_FALSE(window().measurement().isOpen());
    platform.openFileNames.push_back(design);
    action("OpenDesign")->trigger();
    EXPECT_TRUE(platform.messages.empty());
    ASSERT_TRUE(window().measurement().isOpen());
    EXPECT_EQ(window().measurement().open()->fileName, u"dip.s1p"_s);
    EXPECT_TRUE(std::ranges::equal(window().measurement().frequencies(), frequencies));
    EXPECT_TRUE(action("CloseMeasurement")->isEnabled());
}

// The design also names the markers placed from its measurement: opened in
// a new session, which has placed none, such a marker is measured again.
TEST_F(FeatureJoinsTest, AMeasuredMarkerStaysMeasuredThroughASavedDesign)
{
    start();
    placeMeasuredMarker();
    const QString design = dir.filePath(u"design.json"_s);
    platform.saveFileNames.push_back(design);
    action("SaveDesignAs")->trigger();
    ASSERT_TRUE(QFile::exists(design));

    app.reset();
    start();
    platform.openFileNames.push_back(design);
    action("OpenDesign")->trigger();
    ASSERT_TRUE(platform.messages.empty());
    ASSERT_EQ(state().lastPoint, 0);
    const band::PlotData &data = bandData();
    ASSERT_FALSE(data.samples.empty());
    // Matched at 1 GHz only, as measured; a fixed 50 Ω would be matched
    // everywhere.
    EXPECT_NEAR(data.samples[data.samples.size() / 2].swr, 1.0, 1e-9);
    EXPECT_GT(data.samples.front().swr, 1.2);
    EXPECT_GT(data.samples.back().swr, 1.2);
}
