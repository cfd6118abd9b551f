// Chains of elements far from the chart's centre, near the open and the
// short circuit, built through the element windows and checked part by part
// against the network worked out in quadruple precision: a series reactance
// leaves the resistance exactly, a parallel susceptance the conductance, and
// a lossless line never makes the resistance negative.
#include "points/entrytext.h"
#include "rf/conversions.h"
#include "support/rotationfixture.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

using Quad = __float128;

constexpr double kPi = 3.14159265354; // the program's pi
constexpr Quad kOmega = Quad(2) * Quad(kPi) * Quad(1e9);

struct Parts
{
    Quad re, im;
};

Parts reciprocal(Parts z)
{
    const Quad d = z.re * z.re + z.im * z.im;
    return {z.re / d, -z.im / d};
}

class ExactPartsTest : public RotationFixture
{
protected:
    void add(const char *item, const QString &typed)
    {
        rotate(item, [typed](QDialog &d) {
            auto *box = d.findChild<QLineEdit *>(u"ElementValue"_s);
            box->selectAll();
            QTest::keyClicks(box, typed);
            QTest::mouseClick(d.findChild<QPushButton *>(u"Command2"_s), Qt::LeftButton);
        });
    }
    void pickPoint(int index)
    {
        state().activePoint = std::int16_t(index);
        window().markerPanel()->markerList->setCurrentIndex(index);
    }
    points::PointValues read(int index, ValueKind kind)
    {
        return points::readPoint(state(), index, kind);
    }
    static void expectPart(double got, Quad want, const char *what)
    {
        EXPECT_LE(std::fabs(double((Quad(got) - want) / want)), 1e-15)
            << what << " " << got << " against " << double(want);
    }
};

// 50 ohms plus 1 H plus 10 H at 1 GHz: a reactance of 69 gigaohms beside
// a resistance that stays 50, as listed.
TEST_F(ExactPartsTest, SeriesInductorsNearTheOpenCircuitLeaveTheResistance)
{
    placeImpedance(50, 0);
    add("Rotate_SL", u"1H"_s);
    add("Rotate_SL", u"10 H"_s);
    ASSERT_EQ(state().lastPoint, 2);
    for (int i : {1, 2}) {
        const points::PointValues z = read(i, ValueKind::Impedance);
        EXPECT_EQ(z.first, 50.0) << "point " << i;
        expectPart(z.second, kOmega * (i == 1 ? 1 : 11), "X");
        const points::PointValues y = read(i, ValueKind::Admittance);
        const Parts want = reciprocal({50, kOmega * (i == 1 ? 1 : 11)});
        expectPart(y.first, want.re, "G");
        expectPart(y.second, want.im, "B");
    }
    EXPECT_EQ(entries().value(2), u" 2: 50 +j69.115GΩ"_s);
}

// 1 milliohm, near the short circuit, then parallel capacitors: the
// conductance stays 1000 S while the susceptance grows past it.
TEST_F(ExactPartsTest, ParallelCapacitorsNearTheShortCircuitLeaveTheConductance)
{
    placeImpedance(1e-3, 0);
    add("Rotare_PC", u"1uF"_s);
    add("Rotare_PC", u"10 u"_s);
    ASSERT_EQ(state().lastPoint, 2);
    const Quad b = kOmega * Quad(11e-6);
    const points::PointValues y = read(2, ValueKind::Admittance);
    EXPECT_EQ(y.first, read(0, ValueKind::Admittance).first);
    expectPart(y.first, 1000, "G");
    expectPart(y.second, kOmega * Quad(1e-6) + kOmega * Quad(10e-6), "B");
    const points::PointValues z = read(2, ValueKind::Impedance);
    const Parts want = reciprocal({y.first, b});
    expectPart(z.first, want.re, "R");
    expectPart(z.second, want.im, "X");
    // A series element on it starts from that resistance and keeps it.
    add("Rotate_SC", u"1n"_s);
    const points::PointValues after = read(3, ValueKind::Impedance);
    EXPECT_EQ(after.first, z.first);
    EXPECT_GT(after.first, 0.0);
}

// A line section on a load of tens of gigaohms of reactance: its resistance
// comes out as the textbook formula has it, and not below 0.
TEST_F(ExactPartsTest, LineOnALoadNearTheOpenCircuitKeepsAPositiveResistance)
{
    placeImpedance(50, 0);
    add("Rotate_SL", u"1H"_s);
    add("Rotate_SL", u"10H"_s);
    for (const QString &length : {u".1"_s, u".2"_s, u".3"_s, u".45"_s}) {
        SCOPED_TRACE(length.toStdString());
        pickPoint(2);
        rotate("Rotate_Line_W", [&](QDialog &d) {
            auto *box = d.findChild<QLineEdit *>(u"ElementValueLn"_s);
            box->selectAll();
            QTest::keyClicks(box, length);
            QTest::keyClick(box, Qt::Key_Return);
            QTest::keyClick(box, Qt::Key_Return);
        });
        const int i = state().lastPoint;
        ASSERT_EQ(state().points[std::size_t(i)].opCode, u"LW"_s);
        const points::PointValues z = read(i, ValueKind::Impedance);
        ASSERT_GE(z.first, 0.0);
        // Z0 (ZL + j Z0 t) / (Z0 + j ZL t), with the window's tangent.
        const double metres = length.toDouble() * rf::wavelengthOf(1e9);
        const Quad t = std::tan(rf::phaseConstant(1e9, 1.0) * metres);
        const Quad x = read(2, ValueKind::Impedance).second;
        const Parts n{50, x + 50 * t}, d{50 - x * t, 50 * t};
        const Quad d2 = d.re * d.re + d.im * d.im;
        expectPart(z.first, 50 * (n.re * d.re + n.im * d.im) / d2, "R");
        expectPart(z.second, 50 * (n.im * d.re - n.re * d.im) / d2, "X");
    }
}

} // namespace
