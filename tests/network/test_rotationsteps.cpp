// Reading a point's element back from its code, label and the values of the
// two points, so that the network of a point lands on the point, and giving
// an element as the rotation and texts that build it.
#include "network/rotationsteps.h"

#include "network/response.h"
#include "rf/conversions.h"
#include "rf/engineering.h"
#include "rf/lineimpedance.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using network::Element;
using network::ElementKind;
using network::RotationStep;

constexpr double kPi = 3.14159265354; // the program's piValue
constexpr double kF0 = 1e9;
constexpr rf::Complex kStart{30, -40};

rf::Complex inverse(rf::Complex z)
{
    return rf::invertPair(z.re, z.im);
}

// A label as the point list keeps it: 50 characters, blanks after.
QString stored(const QString &label)
{
    return label.leftJustified(50, u' ');
}

double relative(rf::Complex a, rf::Complex b)
{
    return rf::cAbs(rf::cSub(a, b)) / rf::cAbs(b);
}

// Each code's end point as its element window computes it from kStart (in
// the code's plane), the label it commits, and the network of that step.
TEST(RotationSteps, EachStepsNetworkLandsOnItsPoint)
{
    const double lambda = rf::wavelengthOf(kF0);
    const rf::Complex y = inverse(kStart);
    const auto z = [](rf::Complex v) { return v; };
    const auto lz = [&](double z0, double metres) {
        return rf::lineInputImpedance(kStart, {z0, 0}, metres, kF0, kPi);
    };
    struct Row
    {
        const char *code;
        QString label;
        bool admittance;
        rf::Complex end; // in the code's plane
    };
    const Row rows[] = {
        {"SR", u"[+47Ω]"_s, false, z({kStart.re + 47, kStart.im})},
        {"SL", u"[+ 10nH]"_s, false,
         z({kStart.re, kStart.im + rf::inductiveReactance(10e-9, kPi, kF0)})},
        {"SC", u"[+ 2.2pF]"_s, false,
         z({kStart.re, kStart.im + rf::capacitiveReactance(2.2e-12, kPi, kF0)})},
        {"SX", u" [-j25 Ω]"_s, false, z({kStart.re, kStart.im - 25})},
        {"PR", u"[//200Ω]"_s, true, {y.re + 1.0 / 200, y.im}},
        {"PL", u"[//33nH]"_s, true, {y.re, y.im + rf::capacitiveReactance(33e-9, kPi, kF0)}},
        {"PC",
         u"[//1.5915pF]"_s,
         true,
         {y.re, y.im + rf::inductiveReactance(1.5915e-12, kPi, kF0)}},
        {"PX", u" [-j10mS]"_s, true, {y.re, y.im - 0.01}},
        {"SY", u"[20m-j10mS]"_s, false, rf::cAdd(kStart, rf::invertPair(0.02, -0.01))},
        {"PZ", u"[//100+j50Ω]"_s, true, rf::cAdd(y, rf::invertPair(100, 50))},
        {"LW", u"[50Ω/.25λ]"_s, false, lz(50, 0.25 * lambda)},
        {"LM", u"[75Ω/100mm]"_s, false, lz(75, 0.1)},
        {"LP", u"[50Ω/-30deg]"_s, false, lz(50, lambda * -30 / 360)},
        {"LW", u"[1kΩ/250mλ]"_s, false, lz(1000, 0.25 * lambda)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.code + (u" "_s + row.label).toStdString());
        const RotationStep step{QString::fromLatin1(row.code), stored(row.label),
                                row.admittance ? y : kStart, row.end};
        const std::optional<Element> e = network::elementOfStep(step, kF0);
        ASSERT_TRUE(e.has_value());
        const network::Network n{network::Load::impedance(kStart), {*e}, kPi};
        const network::Sample s = network::evaluateAt(n, {50, 0}, kF0);
        ASSERT_TRUE(s.valid);
        EXPECT_LT(relative(s.impedance, row.admittance ? inverse(row.end) : row.end), 1e-12);
    }
}

// Six steps through both planes, each from the point before as the program
// makes them, against the network of the whole path.
TEST(RotationSteps, APathsNetworkLandsOnItsLastPoint)
{
    const double lambda = rf::wavelengthOf(kF0);
    std::vector<RotationStep> steps;
    rf::Complex z = {12.5, -20};
    const auto series = [&](const char *code, const QString &label, rf::Complex added) {
        const rf::Complex end = rf::cAdd(z, added);
        steps.push_back({QString::fromLatin1(code), stored(label), z, end});
        z = end;
    };
    const auto parallel = [&](const char *code, const QString &label, rf::Complex added) {
        const rf::Complex end = rf::cAdd(inverse(z), added);
        steps.push_back({QString::fromLatin1(code), stored(label), inverse(z), end});
        z = inverse(end);
    };
    const rf::Complex load = z;
    series("SL", u"[+ 3.9nH]"_s, {0, rf::inductiveReactance(3.9e-9, kPi, kF0)});
    parallel("PC", u"[//4.7pF]"_s, {0, rf::inductiveReactance(4.7e-12, kPi, kF0)});
    {
        const rf::Complex end = rf::lineInputImpedance(z, {75, 0}, 0.13 * lambda, kF0, kPi);
        steps.push_back({u"LW"_s, stored(u"[75Ω/.13λ]"_s), z, end});
        z = end;
    }
    parallel("PX", u" [+j8mS]"_s, {0, 0.008});
    series("SR", u"[+2.2Ω]"_s, {2.2, 0});
    series("SC", u"[+ 10pF]"_s, {0, rf::capacitiveReactance(10e-12, kPi, kF0)});

    const std::optional<network::Network> n =
        network::networkOfSteps(network::Load::impedance(load), steps, kF0, kPi);
    ASSERT_TRUE(n.has_value());
    ASSERT_EQ(n->elements.size(), 6u);
    EXPECT_LT(relative(network::evaluateAt(*n, {50, 0}, kF0).impedance, z), 1e-12);
    // Away from the design frequency the typed reactance is an inductor's.
    const double at2 =
        rf::inductiveReactance(1.0, kPi, 2 * kF0) / rf::inductiveReactance(1.0, kPi, kF0);
    EXPECT_EQ(n->elements[3].kind, ElementKind::ParallelB);
    EXPECT_DOUBLE_EQ(n->elements[3].value * at2, 0.016);
}

TEST(RotationSteps, MarkersAndLabelsThatDoNotReadGiveNoElement)
{
    const struct
    {
        const char *code;
        QString label;
    } rows[] = {
        {"  ", QString()},       {"MK", u"[+ 10nH]"_s}, {"SL", u"[+ 10nF]"_s}, // another unit
        {"PC", u"[+ 10pF]"_s},                                                 // a series prefix
        {"LW", u"[50Ω.25λ]"_s},                                                // no "Ω/"
        {"LP", u"[50Ω/.25λ]"_s}, // a wavelength under the degree code
        // Values that are no number (a hand-edited design), not a part of 0.
        {"SL", u"[+ xyzH]"_s},   {"PR", u"[//Ω]"_s},    {"SC", u"[+ 4.7pXF]"_s},
        {"LW", u"[fiftyΩ/.25λ]"_s}, {"LM", u"[50Ω/1.5.2m]"_s},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_FALSE(network::elementOfStep(
            {QString::fromLatin1(row.code), stored(row.label), kStart, kStart}, kF0));
    }
    const RotationStep good{u"SR"_s, stored(u"[+47Ω]"_s), kStart, kStart};
    const RotationStep bad{u"MK"_s, QString(), kStart, kStart};
    EXPECT_FALSE(network::networkOfSteps(network::Load(), std::vector{good, bad}, kF0, kPi));
}

TEST(RotationSteps, TypedTextsReadBackAsTheValue)
{
    using network::TextForm;
    const struct
    {
        double value;
        TextForm form;
        const char *text; // nullptr: only the read-back is checked
    } rows[] = {
        {39e-9, TextForm::Engineering, "39n"},
        {39e-12, TextForm::Plain, "39p"}, // a plain text would lose it
        {0.92277383e-12, TextForm::Engineering, ".92277383p"},
        {0.25, TextForm::Plain, ".25"},
        {0.25, TextForm::Engineering, "250m"},
        {50, TextForm::Engineering, "50"},
        {-25, TextForm::Engineering, "-25"},
        {1.5915e-12, TextForm::Engineering, "1.5915p"},
        {0.0, TextForm::Engineering, "0"},
        {4700, TextForm::Engineering, "4.7k"},
        {4700, TextForm::Plain, "4700"},
        {-0.01, TextForm::Engineering, "-10m"},
        {0.051208191, TextForm::Plain, ".051208191"},
        {3.8985357e-8, TextForm::Engineering, nullptr},
        {0.123456789, TextForm::Plain, nullptr},
        {123456.789e-12, TextForm::Engineering, nullptr},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.value);
        const QString text = network::typedText(row.value, row.form);
        EXPECT_LE(text.size(), 10);
        if (row.text) {
            EXPECT_EQ(text, QString::fromLatin1(row.text));
        }
        EXPECT_NEAR(rf::parseEngineering(text), row.value, 1e-8 * std::fabs(row.value));
    }
}

// Beyond what ten characters hold with a prefix (an inductor of 1e19 H, a
// line of 1e29 ohms against such a Zo, a capacitor of 1e-42 F) the text
// takes an exponent rather than reading back as 0.
TEST(RotationSteps, ValuesBeyondThePrefixesAreTypedWithAnExponent)
{
    const struct
    {
        double value;
        const char *text;
    } rows[] = {
        {7.2934e18, "7.2934e18"},
        {1e29, "1e29"},
        {-1.5e30, "-1.5e30"},
        {2.4311e-42, "2.4311e-42"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.value);
        const QString text = network::typedText(row.value);
        EXPECT_EQ(text, QString::fromLatin1(row.text));
        EXPECT_NEAR(rf::parseEngineering(text), row.value, 1e-4 * std::fabs(row.value));
    }
    const std::optional<network::RotationEntry> line =
        network::rotationEntry(Element::line({1e29, 0}, 0.1), kF0);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->textA, u"1e29"_s);
}

TEST(RotationSteps, EveryKindHasItsRotation)
{
    const struct
    {
        Element element;
        const char *code; // nullptr: no rotation builds it
        const char *a;
        const char *b;
    } rows[] = {
        {Element::seriesR(47), "SR", "47", ""},
        {Element::seriesL(39e-9), "SL", "39n", ""},
        {Element::seriesC(2.2e-12), "SC", "2.2p", ""},
        {Element::seriesX(-25, kF0), "SX", "-25", ""},
        {Element::seriesX(25, 0.5 * kF0), "SX", "50", ""}, // an inductor's, at twice the frequency
        {Element::seriesY({0.02, -0.01}), "SY", "20m", "-10m"},
        {Element::parallelR(200), "PR", "200", ""},
        {Element::parallelL(33e-9), "PL", "33n", ""},
        {Element::parallelC(1.5e-12), "PC", "1.5p", ""},
        {Element::parallelB(-0.01, 2 * kF0), "PX", "-20m", ""}, // an inductor's, at half
        {Element::parallelZ({100, 50}), "PZ", "100", "50"},
        {Element::line({50, 0}, 0.25 * rf::wavelengthOf(kF0)), "LW", "50", ".25"},
        {Element::line({50, -5}, 0.1), nullptr, "", ""},
        {Element::seriesL(0), nullptr, "", ""},
        {Element::parallelR(-1), nullptr, "", ""},
    };
    for (const auto &row : rows) {
        const std::optional<network::RotationEntry> entry =
            network::rotationEntry(row.element, kF0);
        if (!row.code) {
            EXPECT_FALSE(entry);
            continue;
        }
        ASSERT_TRUE(entry) << row.code;
        EXPECT_EQ(entry->opCode, QString::fromLatin1(row.code));
        EXPECT_EQ(entry->textA, QString::fromLatin1(row.a)) << row.code;
        EXPECT_EQ(entry->textB, QString::fromLatin1(row.b)) << row.code;
    }
}

} // namespace
