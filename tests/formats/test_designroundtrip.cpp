// What the writer writes reads back to the same design, bit for bit, and
// what a colleague writes by hand reads as they meant it.
#include "designfixture.h"
#include "formats/designjson.h"
#include "formats/designreader.h"
#include "formats/designwriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

using namespace designfixture;
using namespace formats;

Design readBack(const QByteArray &bytes)
{
    const DesignResult result = readDesign(bytes, u"d.json"_s);
    EXPECT_TRUE(result) << result.error.text() << "\n" << bytes.left(2000).toStdString();
    return result ? *result.design : Design{};
}

TEST(DesignRoundTripTest, AHandWrittenDocumentReadsAsMeant)
{
    const Design d = readBack(kValidDocument);
    EXPECT_EQ(d.frequencyHz, 1e9);
    EXPECT_EQ(d.zo, (rf::Complex{50, 0}));
    ASSERT_EQ(d.points.size(), 2u);
    EXPECT_FALSE(d.points[0].exact);
    EXPECT_EQ(d.points[0].opCode, u"  "_s);
    const DesignPoint &l = d.points[1];
    EXPECT_EQ(l.gamma, (rf::Complex{0.1, 0.3}));
    ASSERT_TRUE(l.exact);
    EXPECT_EQ(l.exact->form, ExactForm::Impedance);
    EXPECT_EQ(l.exact->value, (rf::Complex{50, 50}));
    EXPECT_EQ(l.parent, 0);
    EXPECT_EQ(l.opCode, u"SL"_s);
    EXPECT_EQ(l.label, u"[+ 7.9577nH]"_s);
    EXPECT_EQ(d.activePoint, 1);
    EXPECT_EQ(d.swrCursors, std::vector<float>{2.0f});
    EXPECT_TRUE(d.qCursors.empty());
    EXPECT_TRUE(d.curves.empty());
    EXPECT_FALSE(d.measurement);
    // A typed 2.3 is kept as the float a typed cursor is kept as.
    EXPECT_EQ(readBack(withField("swrCursors", "[2.3]").c_str()).swrCursors[0], 2.3f);
}

TEST(DesignRoundTripTest, EveryFieldComesBackAndTheTextIsAFixedPoint)
{
    const Design rich = richDesign();
    for (const auto format : {QJsonDocument::Indented, QJsonDocument::Compact}) {
        const QByteArray text = designJson(rich, format);
        const Design back = readBack(text);
        EXPECT_TRUE(identical(back, rich)) << text.toStdString();
        EXPECT_EQ(designJson(back, format), text);
    }
    const QJsonObject o = QJsonDocument::fromJson(designJson(rich)).object();
    EXPECT_EQ(o.value("format"_L1).toString(), u"tarquil-design"_s);
    EXPECT_EQ(o.value("version"_L1).toDouble(), 1.0);
    // Negative zero survives as a text; cursors are written as they were typed.
    EXPECT_EQ(o.value("zo"_L1).toArray().at(1).toString(), u"-0"_s);
    EXPECT_EQ(o.value("swrCursors"_L1).toArray().at(1).toDouble(), 2.3);
    const QJsonObject y = o.value("points"_L1).toArray().at(1).toObject();
    EXPECT_EQ(y.value("admittance"_L1).toArray().at(0).toDouble(), 0.01);
    EXPECT_FALSE(y.contains("impedance"_L1));
}

// Qt's JSON numbers round-trip every finite double but negative zero; the
// design's own number form covers that one too.
TEST(DesignRoundTripTest, NumbersKeepTheirBits)
{
    std::vector<double> values = {0.0,
                                  -0.0,
                                  std::numeric_limits<double>::denorm_min(),
                                  -std::numeric_limits<double>::denorm_min(),
                                  0x0.fffffffffffffp-1022,
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::max(),
                                  -std::numeric_limits<double>::max(),
                                  1e300,
                                  1e-300,
                                  9007199254740993.0,
                                  9223372036854775807.0,
                                  1e21,
                                  1e22,
                                  0.1,
                                  1.0 / 3.0,
                                  1e30};
    std::mt19937_64 random(22);
    while (values.size() < 100000) {
        const double v = std::bit_cast<double>(random());
        if (std::isfinite(v))
            values.push_back(v);
    }
    Design d;
    d.measurement = DesignMeasurement{u"bits"_s, 1, 0, {}, {}, {50}, {}};
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
        d.measurement->frequencies.push_back(double(i));
        d.measurement->s.push_back({values[i], values[i + 1]});
    }
    EXPECT_TRUE(identical(readBack(designJson(d, QJsonDocument::Compact)), d));

    std::vector<float> floats = {0.0f,    -0.0f,      std::numeric_limits<float>::denorm_min(),
                                 FLT_MIN, FLT_MAX,    -FLT_MAX,
                                 2.3f,    16777217.0f};
    while (floats.size() < 100000) {
        const float v = std::bit_cast<float>(std::uint32_t(random()));
        if (std::isfinite(v))
            floats.push_back(v);
    }
    QJsonArray list;
    for (const float v : floats)
        list.append(designjson::floatValue(v));
    const QJsonArray back =
        QJsonDocument::fromJson(QJsonDocument(list).toJson(QJsonDocument::Compact)).array();
    ASSERT_EQ(back.size(), qsizetype(floats.size()));
    for (std::size_t i = 0; i < floats.size(); ++i) {
        const float read = float(*designjson::numberOf(back[qsizetype(i)]));
        ASSERT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(floats[i]))
            << floats[i];
    }
}

// Random designs of every shape, numbers from the ordinary to the extreme.
class RandomDesigns
{
public:
    explicit RandomDesigns(unsigned seed) : random_(seed) {}

    Design next()
    {
        Design d;
        // The conditions and SWR cursors in the ranges a typed value keeps to;
        // negative numbers and zeros come in every other field.
        d.frequencyHz = positive();
        d.zo = {positive(), number()};
        d.chartType = pick(3);
        const int count = pick(int(kMaxDesignPoints) + 1);
        for (int i = 0; i < count; ++i) {
            DesignPoint p;
            p.gamma = complex();
            if (pick(3) > 0)
                p.exact =
                    ExactValue{pick(2) ? ExactForm::Admittance : ExactForm::Impedance, complex()};
            p.kind = pick(5);
            p.parent = pick(i + 1) - 1;
            p.opCode = kCodes[pick(15)];
            p.label = label();
            d.points.push_back(p);
        }
        d.activePoint = count ? pick(count) : -1;
        d.swrCursors = floats();
        for (float &swr : d.swrCursors)
            swr = std::max(std::fabs(swr), 1.0f);
        d.qCursors = floats();
        for (int i = pick(4); i > 0; --i)
            d.curves.push_back({CurveKind(pick(5)), complex()});
        if (pick(3) == 0)
            d.measurement = measurement();
        return d;
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    double number()
    {
        static const double kEdges[] = {
            0.0, -0.0, 5e-324, -2.2250738585072014e-308, 1.7976931348623157e308, 1e30, 1e-30};
        switch (pick(4)) {
        case 0:
            return kEdges[pick(7)];
        case 1:
            for (;;)
                if (const double v = std::bit_cast<double>(random_()); std::isfinite(v))
                    return v;
        default:
            return std::uniform_real_distribution<double>(-2, 2)(random_);
        }
    }

    double positive()
    {
        const double v = std::fabs(number());
        return v > 0.0 ? v : std::numeric_limits<double>::denorm_min();
    }

    rf::Complex complex() { return {number(), number()}; }

    std::vector<float> floats()
    {
        std::vector<float> values;
        for (int i = pick(int(kMaxDesignCursors) + 1); i > 0; --i)
            values.push_back(pick(2) ? anyFloat() : float(10 + pick(991)) / 10.0f);
        return values;
    }

    float anyFloat()
    {
        for (;;)
            if (const float v = std::bit_cast<float>(std::uint32_t(random_())); std::isfinite(v))
                return v;
    }

    // Up to 50 units of text with what JSON escapes, what UTF-8 encodes in
    // two to four bytes, and pairs of surrogates kept whole.
    QString label()
    {
        static const QString kPieces[] = {u"a"_s, u" "_s,  u","_s,   u"\""_s,     u"\\"_s,
                                          u"/"_s, u"Ω"_s,  u"λ"_s,   u"∠"_s,      u"整合"_s,
                                          u"😀"_s, u"[+"_s, u"nH]"_s, u"\u00a0"_s, u"é"_s};
        QString text;
        for (int n = pick(20); n > 0; --n) {
            const QString &piece = kPieces[pick(15)];
            if (text.size() + piece.size() <= kMaxLabelLength)
                text += piece;
        }
        return text;
    }

    DesignMeasurement measurement()
    {
        DesignMeasurement m;
        m.name = label();
        m.ports = 1 + pick(2);
        m.port = pick(m.ports);
        for (int i = 0; i < m.ports; ++i)
            m.references.push_back(std::uniform_real_distribution<double>(1, 100)(random_));
        double f = std::uniform_real_distribution<double>(0, 1e9)(random_);
        for (int n = 1 + pick(20); n > 0; --n) {
            m.frequencies.push_back(f);
            f += std::uniform_real_distribution<double>(1, 1e8)(random_);
            for (int k = 0; k < m.ports * m.ports; ++k)
                m.s.push_back(complex());
        }
        return m;
    }

    static inline const QString kCodes[] = {u"SX"_s, u"SR"_s, u"SC"_s, u"SL"_s, u"SY"_s,
                                            u"PX"_s, u"PR"_s, u"PC"_s, u"PL"_s, u"PZ"_s,
                                            u"LM"_s, u"LW"_s, u"LP"_s, u"  "_s, u"MK"_s};
    std::mt19937_64 random_;
};

TEST(DesignRoundTripTest, RandomDesignsComeBackBitForBit)
{
    RandomDesigns designs(2203);
    for (int i = 0; i < 400; ++i) {
        const Design d = designs.next();
        ASSERT_EQ(designProblem(d), "") << i;
        for (const auto format : {QJsonDocument::Indented, QJsonDocument::Compact}) {
            const QByteArray text = designJson(d, format);
            ASSERT_TRUE(identical(readBack(text), d)) << i << "\n" << text.toStdString();
        }
    }
}

} // namespace
