// Whole pictures of fixed scenes, and the values a rotation commits, against
// hashes recorded from the drawing as it stands. Work on the speed of the
// drawing must leave every byte and every bit as it was: a scene drawn on one
// thread or several, with either build of the raster loops, at device pixel
// ratios 1, 1.5 and 2, hashes to the table's entry. A deliberate change of
// what the chart looks like changes the table too; a failure prints the new
// hash.
#include "chart/chartsurface.h"
#include "chart/clearedchart.h"
#include "chart/grid.h"
#include "chart/raster.h"
#include "chart/sweeps.h"
#include "kernel/appstate.h"
#include "points/pointlist.h"
#include "rotation/elements.h"
#include "rotation/locus.h"
#include "rotation/replay.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

using chart::raster::VectorLevel;

namespace {

constexpr QSize kClient(523, 389); // odd: short last bands and tile columns

// Frames of a scene, hashed in order: a scene is its whole sequence.
class Frames
{
public:
    explicit Frames(ChartSurface &surface) : surface_(surface) {}
    void take()
    {
        const QImage &image = surface_.image();
        for (int y = 0; y < image.height(); ++y)
            hash_.addData(QByteArrayView(image.constScanLine(y), qsizetype(image.width()) * 4));
    }
    std::string result() const { return hash_.result().toHex().left(16).toStdString(); }

private:
    ChartSurface &surface_;
    QCryptographicHash hash_{QCryptographicHash::Sha256};
};

// The values a scene leaves behind, bit for bit.
class Values
{
public:
    void add(double v)
    {
        const auto bits = std::bit_cast<std::uint64_t>(v);
        hash_.addData(QByteArrayView(reinterpret_cast<const char *>(&bits), sizeof bits));
    }
    void add(rf::Complex z)
    {
        add(z.re);
        add(z.im);
    }
    std::string result() const { return hash_.result().toHex().left(16).toStdString(); }

private:
    QCryptographicHash hash_{QCryptographicHash::Sha256};
};

using Scene = std::function<void(ChartSurface &, AppState &, Frames &, Values &)>;

void heavy(ChartSurface &s, AppState &state, Frames &frames, Values &values)
{
    s.clear();
    chart::drawChartOfType(s, state, ChartType::Immittance);
    for (int k = 0; k < 32; ++k) {
        const PaletteIndex colour = PaletteIndex(k % 16);
        switch (k % 3) {
        case 0:
            chart::sweepX(s, state, 5.0 + 10.0 * k, -500, 500, colour);
            break;
        case 1:
            chart::sweepB(s, state, 0.002 * (k + 1), -0.1, 0.1, colour);
            break;
        default:
            values.add(
                chart::sweepLine(s, state, {10.0 + 5.0 * k, 20}, {50, 0}, 0.15, 800, colour));
            break;
        }
    }
    for (int k = 0; k < 16; ++k)
        s.circle(0.0f, 0.0f, 0.05f + 0.06f * float(k), chart::kLightGrey);
    frames.take();
}

// A rotation of `code` from the last point: the preview shown, and the
// value texts its label is made of.
class Rotation
{
public:
    Rotation(const AppState &state, const char *code, const char *valueA, const char *valueB = "")
        : code_(QString::fromLatin1(code)), valueA_(QString::fromLatin1(valueA)),
          valueB_(QString::fromLatin1(valueB)),
          shown_(
              rotation::startPreview(state, *rotation::findRotationElement(code_), state.lastPoint))
    {
    }
    const rotation::Preview &shown() const { return shown_; }
    // Keeps a preview that was drawn; says whether there was one.
    bool show(const std::optional<rotation::Preview> &preview)
    {
        if (preview)
            shown_ = *preview;
        return preview.has_value();
    }
    void keep(Values &values) const
    {
        values.add(shown_.start);
        values.add(shown_.end);
        values.add(shown_.line);
    }
    void commit(ChartSurface &s, AppState &state) const
    {
        rotation::commitPreview(s, state, shown_, rotation::rotationLabel(code_, valueA_, valueB_),
                                code_);
    }

private:
    QString code_;
    QString valueA_;
    QString valueB_;
    rotation::Preview shown_;
};

// Every kind of preview through the locus engine, a few steps each, and a
// commit after each kind (the points with their numbers and labels).
void previews(ChartSurface &s, AppState &state, Frames &frames, Values &values)
{
    s.clear();
    chart::drawChartOfType(s, state, ChartType::Immittance);
    points::clearPoints(state);
    points::addPoint(state, 100, 30, ValueKind::Impedance, QString(), QString());
    auto step = [&](Rotation &r, const std::optional<rotation::Preview> &preview) {
        EXPECT_TRUE(r.show(preview));
        r.keep(values);
        frames.take();
    };
    // The one-value previews: each from the last point, by these steps of
    // the start's real or imaginary part.
    using OneValue = std::optional<rotation::Preview> (*)(ChartSurface &, const AppState &,
                                                          const rotation::Preview &, double);
    struct Single
    {
        const char *code;
        const char *value;
        OneValue preview;
        bool imaginary;
        std::initializer_list<double> steps;
    };
    for (const Single &kind :
         {Single{"SX", "-60", rotation::previewSeriesX, true, {10, 40, -25, -60}},
          Single{"SR", "35", rotation::previewSeriesR, false, {5, 80, 35}},
          Single{"PX", "0.012", rotation::previewParallelB, true, {0.004, -0.02, 0.012}},
          Single{"PR", "50", rotation::previewParallelG, false, {0.05, 0.002, 0.02}}}) {
        Rotation r(state, kind.code, kind.value);
        const rf::Complex start = r.shown().start;
        for (const double d : kind.steps)
            step(r, kind.preview(s, state, r.shown(), (kind.imaginary ? start.im : start.re) + d));
        r.commit(s, state);
    }
    Rotation y(state, "SY", "0.01", "0.02");
    step(y, rotation::previewToY(s, state, y.shown(), {0.01, 0.02}));
    step(y, rotation::previewToY(s, state, y.shown(), {0.03, -0.01}));
    y.commit(s, state);
    Rotation z(state, "PZ", "20", "-30");
    step(z, rotation::previewToZ(s, state, z.shown(), {20, -30}));
    step(z, rotation::previewToZ(s, state, z.shown(), {250, 400}));
    z.commit(s, state);
    frames.take();
    for (int i = 0; i <= state.lastPoint; ++i)
        for (const ValueKind kind : {ValueKind::Impedance, ValueKind::Admittance}) {
            const points::PointValues v = points::readPoint(state, i, kind);
            values.add(v.first);
            values.add(v.second);
        }
}

// The line window's steps: lengths in wavelengths, the quarter and
// three-quarter waves (the tangent's stand-ins) and a line of no length
// among them, on lines of 75, 50 and 0 ohms.
void lineCycle(ChartSurface &s, AppState &state, Frames &frames, Values &values)
{
    s.clear();
    chart::drawChartOfType(s, state, ChartType::Impedance);
    points::clearPoints(state);
    points::addPoint(state, 100, 30, ValueKind::Impedance, QString(), QString());
    const double wavelength = 299792458.0 / state.frequencyHz;
    for (const double line : {75.0, 50.0, 0.0}) {
        Rotation r(state, "LW", "75", "0.3");
        int k = 0;
        for (const double l : {0.05, 0.125, 0.25, 0.3, 0.0, 0.75, 0.4999, 1.7}) {
            const bool drawn =
                r.show(rotation::previewLine(s, state, r.shown(), {line, 0}, l * wavelength));
            r.keep(values);
            values.add(drawn ? 1.0 : 0.0);
            if (++k % 2 == 0)
                frames.take();
        }
        for (double l = 0.05; l < 0.5; l += 0.005)
            r.show(rotation::previewLine(s, state, r.shown(), {line, 0}, l * wavelength));
        r.keep(values);
        frames.take();
        r.commit(s, state);
    }
    frames.take();
}

// A preview cycle over a finished picture: two sweeps a step.
void sweepCycle(ChartSurface &s, AppState &state, Frames &frames, Values &)
{
    s.clear();
    chart::drawChartOfType(s, state, ChartType::Admittance);
    frames.take();
    double x = 0.0;
    chart::sweepX(s, state, 30, 0, x, 1);
    for (int k = 0; k < 12; ++k) {
        chart::sweepX(s, state, 30, 0, x, chart::kWhite);
        x += 37.0;
        chart::sweepX(s, state, 30, 0, x, 1);
        if (k % 4 == 3)
            frames.take();
    }
}

// The rebuild of a 32-point line design over the cleared chart from the
// cache, twice: drawn afresh, then from the copy.
void replay(ChartSurface &s, AppState &state, Frames &frames, Values &values)
{
    points::clearPoints(state);
    points::addPoint(state, 20, 10, ValueKind::Impedance, QString(), QString());
    for (int i = 1; i < 32; ++i) {
        const points::PointValues from =
            points::readPoint(state, state.activePoint, ValueKind::Impedance);
        Rotation r(state, "LW", "75", ".1");
        ASSERT_TRUE(r.show(rotation::previewLine(s, state, r.shown(), {75, 0}, 0.1 * 0.299792458)));
        values.add(from.first);
        r.commit(s, state);
    }
    chart::ClearedChartCache cache;
    for (int round = 0; round < 3; ++round) {
        chart::drawClearedChart(s, cache, state, ChartType::Immittance);
        rotation::replayPaths(s, state);
        frames.take();
    }
}

void grids(ChartSurface &s, AppState &state, Frames &frames, Values &)
{
    for (const ChartType type :
         {ChartType::Impedance, ChartType::Admittance, ChartType::Immittance}) {
        s.clear();
        chart::drawChartOfType(s, state, type);
        frames.take();
    }
}

struct Way
{
    const char *name;
    int threads;
    VectorLevel level;
};

const Way kWays[] = {
    {"one thread, AVX2", 1, VectorLevel::Avx2},
    {"one thread, baseline", 1, VectorLevel::Baseline},
    {"4 threads, AVX2", 4, VectorLevel::Avx2},
    {"threads from the processor, baseline", 0, VectorLevel::Baseline},
};

struct Recorded
{
    const char *scene;
    Scene draw;
    const char *pictures[3]; // at dpr 1, 1.5 and 2
    const char *values;      // nullptr: the scene commits nothing
};

struct Result
{
    std::string pictures;
    std::string values;
};

Result drawn(const Recorded &r, const Way &way, qreal dpr)
{
    const VectorLevel saved = chart::raster::setVectorLevel(way.level);
    ChartSurface surface;
    surface.setBandThreads(way.threads);
    EXPECT_TRUE(surface.fit(kClient, dpr));
    AppState state;
    setDefaults(state);
    setConstants(state);
    state.lastPoint = -1;
    state.activePoint = -1;
    Frames frames(surface);
    Values values;
    r.draw(surface, state, frames, values);
    chart::raster::setVectorLevel(saved);
    return {frames.result(), values.result()};
}

const Recorded kScenes[] = {
    {"grids", grids, {"81b6efcc113f1c12", "97022d53762c17f3", "636673460c53d24d"}, nullptr},
    {"heavy",
     heavy,
     {"14ed3e2be41a0136", "34ee897f6ef39c7f", "f1ff5faadaae6fcb"},
     "49f87f43f69437ad"},
    {"previews",
     previews,
     {"28bf1dfa6e6eaed5", "bb9045aa011cfa3f", "534720e348364657"},
     "cb3ab3c14f25ab46"},
    {"line cycle",
     lineCycle,
     {"fe5153abca0ad863", "a8635a69be4fa4c0", "a7ce099da08975b9"},
     "1e7d7fef03aa96a4"},
    {"sweep cycle",
     sweepCycle,
     {"2f22cb7859f97f28", "5a0f4571267cfad7", "c07d1b3e41294108"},
     nullptr},
    {"replay",
     replay,
     {"e04ff835bb2ea09f", "0f8884fd435db2eb", "46fe03eafd18d738"},
     "ea6b02e0f3af7a60"},
};

TEST(PictureHashes, EveryScenePicturesAndValuesAsRecorded)
{
    const qreal ratios[] = {1.0, 1.5, 2.0};
    for (const Recorded &r : kScenes) {
        for (int d = 0; d < 3; ++d) {
            for (const Way &way : kWays) {
                SCOPED_TRACE(testing::Message()
                             << r.scene << " at dpr " << ratios[d] << ", " << way.name);
                const Result result = drawn(r, way, ratios[d]);
                EXPECT_EQ(result.pictures, r.pictures[d]);
                if (r.values) {
                    EXPECT_EQ(result.values, r.values);
                }
            }
        }
    }
}

} // namespace
