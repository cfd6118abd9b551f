// Where the features meet in the main window: what one feature hands to
// another through the window that owns both.
#include "band/bandplot.h"
#include "band/bandresponse.h"
#include "band/bandwindow.h"
#include "match/matchwindow.h"
#include "measure/frommeasurement.h"
#include "measure/measurecommands.h"
#include "support/appfixture.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Matched at 1 GHz only: S11 0.5 at 0.5 GHz, 0 at 1 GHz, -0.5 at 1.5 GHz.
const QByteArray kDip = "# GHz S RI R 50\n0.5 0.5 0\n1.0 0 0\n1.5 -0.5 0\n";
// 100 ohms at 1 GHz, turning away on either side.
const QByteArray kHundred = "# GHz S RI R 50\n0.8 0.6 0.3\n0.9 0.45 0.15\n1.0 0.33333333333 0\n"
                            "1.1 0.45 -0.15\n1.2 0.6 -0.3\n";

} // namespace

class FeatureJoinsTest : public AppFixture
{
protected:
    // Opens the dip measurement (or another) and places its marker at 1 GHz,
    // of the reflection the file has there.
    void placeMeasuredMarker(const QByteArray &text = kDip, rf::Complex gamma = {0, 0})
    {
        QFile file(dir.filePath(u"dip.s1p"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        platform.openFileNames.push_back(file.fileName());
        action("OpenMeasurement")->trigger();
        ASSERT_TRUE(window().measurement().isOpen());
        measure::placeMeasured(window().workbench(), window().measurement(),
                               measure::Pick{1e9, gamma, false});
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

// So is it for the bands the match window lists: the band a row promises
// is the one the band window shows for the network once it is applied.
TEST_F(FeatureJoinsTest, MatchBandsOfAMeasuredMarkerFollowTheMeasurement)
{
    start();
    placeMeasuredMarker(kHundred, {0.33333333333, 0});
    QString promised;
    bool opened = false;
    platform.dialogScripts.push_back([&](QDialog &d) {
        opened = true;
        auto &w = static_cast<match::MatchWindow &>(d);
        ASSERT_GT(w.table()->rowCount(), 0);
        promised = w.readout()->text().section(u'\n', 1);
        QTest::mouseClick(w.applyButton(), Qt::LeftButton);
    });
    action("MatchToZo")->trigger();
    ASSERT_TRUE(opened);
    ASSERT_GT(state().lastPoint, 0);
    const band::PlotData &data = bandData();
    ASSERT_FALSE(data.samples.empty());
    const band::BandWindow *w = window().bandResponse().window();
    EXPECT_EQ(w->edgesLabel()->text().toStdString(), promised.toStdString());
    // Beyond the measured band the load has no value: the search ends there.
    ASSERT_TRUE(data.lowerEdgeHz && data.upperEdgeHz);
    EXPECT_GT(*data.lowerEdgeHz, 0.8e9);
    EXPECT_LT(*data.upperEdgeHz, 1.2e9);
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
