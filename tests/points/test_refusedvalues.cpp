// Values at the ends of the double range, and texts that are no number,
// typed into the marker dialog or the Zo boxes or clicked with a huge Zo: a
// point is stored only when its text reads whole and it reads back finite,
// and then it is listed soundly.
#include "chart/chartview.h"
#include "points/conditionpanel.h"
#include "points/markerpanel.h"
#include "points/pointlist.h"
#include "points/setmarker.h"
#include "points/simplecombo.h"
#include "support/appfixture.h"

#include <QLineEdit>
#include <QPushButton>

#include <cmath>

using namespace Qt::StringLiterals;

class RefusedValuesTest : public AppFixture
{
protected:
    void SetUp() override { startWithChart(); }

    void clickChart(double x, double y)
    {
        const QPoint p = window().surface().frame().toPixel(QPointF(x, y)).toPoint();
        QTest::mouseClick(window().chartView(), Qt::LeftButton, {}, p);
    }

    // Opens the marker dialog of `menu`, types the two values and presses
    // Set; `staysOpen` reports whether the dialog was still shown after it.
    void setMarker(const char *menu, const QString &first, const QString &second,
                   bool *staysOpen = nullptr)
    {
        platform.dialogScripts.push_back([=](QDialog &d) {
            auto &dialog = static_cast<SetMarkerDialog &>(d);
            QTest::keyClicks(dialog.realPart(), first);
            QTest::keyClicks(dialog.imaginaryPart(), second);
            QTest::mouseClick(dialog.setButton(), Qt::LeftButton);
            if (staysOpen)
                *staysOpen = dialog.isVisible();
            if (dialog.isVisible())
                QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
        });
        action(menu)->trigger();
    }

    QString entry(int i) { return window().markerPanel()->markerList->itemText(i); }

    void expectFiniteInEveryKind(int index)
    {
        for (int k = 0; k <= 4; ++k) {
            const points::PointValues v = points::readPoint(state(), index, ValueKind(k));
            EXPECT_TRUE(std::isfinite(v.first) && std::isfinite(v.second)) << "kind " << k;
        }
    }
};

TEST_F(RefusedValuesTest, HugeValuesThatReadBackAreListedSoundly)
{
    setMarker("Pset_S11", u"1e308"_s, u"0"_s);
    ASSERT_EQ(state().lastPoint, 0);
    EXPECT_EQ(entry(0), u" 0: 1E+299GU ∠ 0deg"_s);
    expectFiniteInEveryKind(0);

    // Its square overflows; stored, it is drawn at the open circuit and
    // listed as typed.
    setMarker("Pset_Z", u"1.4e154"_s, u"0"_s);
    ASSERT_EQ(state().lastPoint, 1);
    EXPECT_EQ(entry(1), u" 1: 14E144G+j0 Ω"_s);
    expectFiniteInEveryKind(1);
    EXPECT_EQ(platform.beeps, 0);
}

// A Zo as large as a settings file may hold: the open circuit lies beyond
// the double range, so neither the dialog nor a click may store it.
TEST_F(RefusedValuesTest, PointsBeyondTheDoubleRangeAreRefusedWithABeep)
{
    state().zo = {1e307, 0};
    window().conditionPanel()->refreshZoDisplay();
    bool staysOpen = false;
    setMarker("Pset_S11", u"1"_s, u"0"_s, &staysOpen);
    EXPECT_TRUE(staysOpen);
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(state().lastPoint, -1);

    const QImage before = window().surface().image().copy();
    clickChart(0.9, 0); // 19 times Zo
    EXPECT_EQ(platform.beeps, 2);
    EXPECT_TRUE(platform.messages.empty()) << "no question for a point that cannot be stored";
    EXPECT_EQ(state().lastPoint, -1);
    EXPECT_EQ(window().surface().image(), before);
}

TEST_F(RefusedValuesTest, TypedZoTooLargeForTheOpenCircuitIsRefused)
{
    ConditionPanel &panel = *window().conditionPanel();
    for (QLineEdit *box : {panel.zoReal, panel.zoImag}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, u"1"_s + QString(290, u'0'));
        platform.beeps = 0;
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(platform.beeps, 1);
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_EQ(state().zo, (rf::Complex{50, 0}));
        EXPECT_EQ(panel.zoReal->text(), u"50 "_s);
        EXPECT_EQ(panel.zoImag->text(), u"0 "_s);
    }
}

TEST_F(RefusedValuesTest, TypedZoOfE160KeepsClickedPointsFinite)
{
    QLineEdit *zoReal = window().conditionPanel()->zoReal;
    zoReal->setFocus();
    zoReal->selectAll();
    QTest::keyClicks(zoReal, u"1"_s + QString(160, u'0'));
    QTest::keyClick(zoReal, Qt::Key_Return);
    ASSERT_EQ(state().zo, (rf::Complex{1e160, 0}));

    platform.answer(Platform::Answer::Ok);
    clickChart(0.5, 0);
    ASSERT_EQ(state().lastPoint, 0);
    expectFiniteInEveryKind(0);
    const points::PointValues z = points::readPoint(state(), 0, ValueKind::Impedance);
    EXPECT_NEAR(z.first / 3e160, 1, 1e-6);
    EXPECT_TRUE(entry(0).startsWith(u" 0: 2.99"_s) || entry(0).startsWith(u" 0: 3"_s))
        << entry(0).toStdString();
    EXPECT_TRUE(entry(0).endsWith(u"E+151G+j0 Ω"_s)) << entry(0).toStdString();
}

// The marker dialog reads each box whole: prefixes with the box's unit after
// them, blanks before the prefix, the resistor code, an empty box as 0.
// What is not one number (a decimal comma, another box's unit) is refused
// with a beep and the dialog stays open with nothing drawn or stored.
TEST_F(RefusedValuesTest, TypedMarkerValuesAreReadWholeOrRefused)
{
    const struct
    {
        const char *menu;
        QString first, second;
        double r, x; // in the dialog's notation; NaN: refused
    } rows[] = {
        {"Pset_Z", u"1.5kohm"_s, u"-2k2"_s, 1500, -2200},
        {"Pset_Z", u"47 "_s, u""_s, 47, 0},
        {"Pset_Z", u"4R7"_s, u"10"_s, 4.7, 10},
        {"Pset_Y", u"20mS"_s, u"-5 m"_s, 0.02, -0.005},
        {"Pset_S11", u".5"_s, u"45deg"_s, 0.5, 45},
        {"Pset_Z", u"1,5k"_s, u"0"_s, NAN, 0},
        {"Pset_Z", u"47 pF"_s, u"0"_s, NAN, 0},
        {"Pset_Z", u"10nH"_s, u"0"_s, NAN, 0},
        {"Pset_Y", u"1m"_s, u"2kohm"_s, NAN, 0},
        {"Pset_S11", u".5u"_s, u"0"_s, 0.5e-6, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE((row.first + u" / "_s + row.second).toStdString());
        const int last = state().lastPoint;
        const int beeps = platform.beeps;
        const QImage before = window().surface().image().copy();
        bool staysOpen = false;
        setMarker(row.menu, row.first, row.second, &staysOpen);
        if (std::isnan(row.r)) {
            EXPECT_TRUE(staysOpen);
            EXPECT_EQ(platform.beeps, beeps + 1);
            EXPECT_EQ(state().lastPoint, last);
            EXPECT_EQ(window().surface().image(), before);
            continue;
        }
        EXPECT_FALSE(staysOpen);
        ASSERT_EQ(state().lastPoint, last + 1);
        const ValueKind kind = state().points[std::size_t(last + 1)].kind;
        const points::PointValues v = points::readPoint(state(), last + 1, kind);
        EXPECT_NEAR(v.first, row.r, 1e-9 * std::fabs(row.r));
        EXPECT_NEAR(v.second, row.x, 1e-7 * std::fabs(row.x) + 1e-12);
    }
}
