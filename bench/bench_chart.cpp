// Drawing costs of the chart on a full-HD surface, at device pixel ratio 1
// and 2. The floor is what any repaint costs anyway: clearing the image and
// presenting it once (drawing it onto a same-sized image, as the widget's
// paint event does). The memory floor is what the memory allows for that:
// a memset and a memcpy of the picture's bytes. Full redraws include the
// present too, so their ratio to the floors is what drawing the chart adds;
// each redraw reports it as the counters "floors" and "memfloors", against
// floors timed in the same process.
//
// Full redraws run in bands on the processor's cores with the AVX2 build of
// the raster loops where there is one; the "OneThread" and "Baseline" cases
// draw the same on the calling thread, the second with the baseline build.
// A preview cycle's two sweeps are drawn in bands too, on as many threads
// as their work is worth; it reports "floors" as well, since its time in
// milliseconds says little across machines.
#include "app/appstate.h"
#include "chart/chartsurface.h"
#include "chart/clearedchart.h"
#include "chart/grid.h"
#include "chart/present.h"
#include "chart/raster.h"
#include "chart/sweeps.h"
#include "points/pointlist.h"
#include "rf/lineimpedance.h"
#include "rotation/locus.h"
#include "rotation/replay.h"

#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <vector>

namespace {

constexpr QSize kClient(1920, 1080);

struct Scene
{
    explicit Scene(qreal dpr, int threads = 0)
        : target(kClient * dpr, QImage::Format_ARGB32_Premultiplied)
    {
        surface.setBandThreads(threads);
        surface.fit(kClient, dpr);
        target.setDevicePixelRatio(dpr);
        state.zo = {50, 0};
        state.frequencyHz = 1e9;
        state.piValue = 3.14159265354;
        state.gridValues = {0.333333333333333, 1.0, 3.0};
    }

    // As the window's paint event does it, onto an image of the format an X
    // server's backing store has.
    void present()
    {
        QPainter painter(&target);
        chart::presentPicture(painter, surface.image());
    }

    ChartSurface surface;
    AppState state;
    QImage target;
};

qreal dprOf(const benchmark::State &state)
{
    return qreal(state.range(0));
}

void drawHeavyExtras(Scene &scene)
{
    ChartSurface &s = scene.surface;
    for (int k = 0; k < 32; ++k) {
        const PaletteIndex colour = PaletteIndex(k % 16);
        switch (k % 3) {
        case 0:
            chart::sweepX(s, scene.state, 5.0 + 10.0 * k, -500, 500, colour);
            break;
        case 1:
            chart::sweepB(s, scene.state, 0.002 * (k + 1), -0.1, 0.1, colour);
            break;
        default:
            chart::sweepLine(s, scene.state, {10.0 + 5.0 * k, 20}, {50, 0}, 0.15, 800, colour);
            break;
        }
    }
    for (int k = 0; k < 16; ++k)
        s.circle(0.0f, 0.0f, 0.05f + 0.06f * float(k), chart::kLightGrey);
}

// The picture's bytes at a device pixel ratio, twice: cleared with memset,
// copied with memcpy, both warmed up before they are timed.
struct MemoryFloor
{
    explicit MemoryFloor(qreal dpr)
        : bytes(std::size_t(kClient.width() * dpr) * std::size_t(kClient.height() * dpr) * 4),
          from(bytes, 1), to(bytes, 0)
    {
    }
    void run()
    {
        std::memset(from.data(), 0xff, bytes);
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
    }
    std::size_t bytes;
    std::vector<unsigned char> from;
    std::vector<unsigned char> to;
};

template <typename Step> double medianSeconds(Step step)
{
    std::vector<double> runs;
    for (int k = 0; k < 101; ++k) {
        const auto start = std::chrono::steady_clock::now();
        step();
        runs.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
    return runs[runs.size() / 2];
}

// Medians of a few floors: the references the redraws are divided by.
double floorSeconds(qreal dpr)
{
    static std::map<qreal, double> known;
    if (const auto it = known.find(dpr); it != known.end())
        return it->second;
    Scene scene(dpr);
    return known[dpr] = medianSeconds([&] {
               scene.surface.clear();
               scene.present();
               benchmark::DoNotOptimize(scene.target.constBits());
           });
}

double memoryFloorSeconds(qreal dpr)
{
    static std::map<qreal, double> known;
    if (const auto it = known.find(dpr); it != known.end())
        return it->second;
    MemoryFloor floor(dpr);
    return known[dpr] = medianSeconds([&] { floor.run(); });
}

// Times the benchmark loop, to report its time per iteration divided by the
// floors as the counters "floors" and "memfloors".
class FloorRatio
{
public:
    explicit FloorRatio(benchmark::State &state)
        : state_(state), floor_(floorSeconds(dprOf(state))),
          memoryFloor_(memoryFloorSeconds(dprOf(state))), start_(std::chrono::steady_clock::now())
    {
    }
    ~FloorRatio()
    {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        if (state_.iterations() > 0) {
            const double each = seconds / double(state_.iterations());
            state_.counters["floors"] = each / floor_;
            state_.counters["memfloors"] = each / memoryFloor_;
        }
    }
    FloorRatio(const FloorRatio &) = delete;
    FloorRatio &operator=(const FloorRatio &) = delete;

private:
    benchmark::State &state_;
    double floor_;
    double memoryFloor_;
    std::chrono::steady_clock::time_point start_;
};

void BM_Floor(benchmark::State &state)
{
    Scene scene(dprOf(state));
    for (auto _ : state) {
        scene.surface.clear();
        scene.present();
        benchmark::DoNotOptimize(scene.target.constBits());
    }
}

void BM_MemoryFloor(benchmark::State &state)
{
    MemoryFloor floor(dprOf(state));
    for (auto _ : state)
        floor.run();
}

void BM_ImmittanceRedraw(benchmark::State &state)
{
    Scene scene(dprOf(state));
    const FloorRatio ratio(state);
    for (auto _ : state) {
        scene.surface.clear();
        chart::drawChartOfType(scene.surface, scene.state, ChartType::Immittance);
        scene.present();
        benchmark::DoNotOptimize(scene.target.constBits());
    }
}

void heavyRedraw(benchmark::State &state, int threads)
{
    Scene scene(dprOf(state), threads);
    const FloorRatio ratio(state);
    for (auto _ : state) {
        scene.surface.clear();
        chart::drawChartOfType(scene.surface, scene.state, ChartType::Immittance);
        drawHeavyExtras(scene);
        scene.present();
        benchmark::DoNotOptimize(scene.target.constBits());
    }
}

void BM_HeavyRedraw(benchmark::State &state)
{
    heavyRedraw(state, 0);
}
void BM_HeavyRedrawOneThread(benchmark::State &state)
{
    heavyRedraw(state, 1);
}

void BM_HeavyRedrawBaseline(benchmark::State &state)
{
    const chart::raster::VectorLevel level = chart::raster::vectorLevel();
    chart::raster::setVectorLevel(chart::raster::VectorLevel::Baseline);
    heavyRedraw(state, 1);
    chart::raster::setVectorLevel(level);
}

// The heavy redraw as the window does it: the cleared chart from the
// surface's cache (filled by the first iteration), then the same figures.
void BM_CachedHeavyRedraw(benchmark::State &state)
{
    Scene scene(dprOf(state));
    const FloorRatio ratio(state);
    for (auto _ : state) {
        chart::drawClearedChart(scene.surface, scene.state, ChartType::Immittance);
        drawHeavyExtras(scene);
        scene.present();
        benchmark::DoNotOptimize(scene.target.constBits());
    }
}

// The cleared chart alone from the cache, against the floor it adds to.
void BM_CachedImmittanceRedraw(benchmark::State &state)
{
    Scene scene(dprOf(state));
    const FloorRatio ratio(state);
    for (auto _ : state) {
        chart::drawClearedChart(scene.surface, scene.state, ChartType::Immittance);
        scene.present();
        benchmark::DoNotOptimize(scene.target.constBits());
    }
}

// A rotation preview step: the old locus drawn over in white, the new one in
// colour, and the pending drawing flushed into the image.
void previewCycle(benchmark::State &state, int threads)
{
    Scene scene(dprOf(state), threads);
    chart::drawChartOfType(scene.surface, scene.state, ChartType::Immittance);
    double x = 0.0;
    chart::sweepX(scene.surface, scene.state, 30, 0, x, 1);
    const FloorRatio ratio(state);
    for (auto _ : state) {
        chart::sweepX(scene.surface, scene.state, 30, 0, x, chart::kWhite);
        x = x > 400 ? 0.0 : x + 3.0;
        chart::sweepX(scene.surface, scene.state, 30, 0, x, 1);
        scene.surface.flush();
    }
}

void BM_PreviewCycle(benchmark::State &state)
{
    previewCycle(state, 0);
}

void BM_PreviewCycleOneThread(benchmark::State &state)
{
    previewCycle(state, 1);
}

// The slowest rotation step, as the line window's Set runs it through the
// engine: the previous 800-step line locus erased in white with its end dot,
// the new locus and its black end dot, flushed into the image.
void linePreviewCycle(benchmark::State &state, int threads)
{
    Scene scene(dprOf(state), threads);
    AppState &s = scene.state;
    chart::drawChartOfType(scene.surface, s, ChartType::Immittance);
    points::clearPoints(s);
    points::addPoint(s, 100, 30, ValueKind::Impedance, QString(), QString());
    s.rotationState.startIndex = 0;
    rotation::captureStartLine(s);
    const double wavelength = 0.299792458;
    double length = 0.05 * wavelength;
    const FloorRatio ratio(state);
    for (auto _ : state) {
        length = length > 0.5 * wavelength ? 0.05 * wavelength : length + 0.005 * wavelength;
        rotation::previewLine(scene.surface, s, {75, 0}, length);
        scene.surface.flush();
    }
}

void BM_LinePreviewCycle(benchmark::State &state)
{
    linePreviewCycle(state, 0);
}

void BM_LinePreviewCycleOneThread(benchmark::State &state)
{
    linePreviewCycle(state, 1);
}

// A design of 32 points, every one after the first a line section from the
// one before (the replay draws a line's arc in 400 steps, each through the
// line formula), with their numbers and labels.
void addLineDesign(AppState &s)
{
    points::clearPoints(s);
    points::addPoint(s, 20, 10, ValueKind::Impedance, QString(), QString());
    for (int i = 1; i < 32; ++i) {
        const points::PointValues from = points::readPoint(s, s.activePoint, ValueKind::Impedance);
        const rf::Complex end = rf::lineInputImpedance({from.first, from.second}, {75, 0},
                                                       0.1 * 0.299792458, s.frequencyHz, s.piValue);
        points::addPoint(s, end.re, end.im, ValueKind::Impedance, QStringLiteral("[75Ω/.1λ]"),
                         QStringLiteral("LW"));
    }
}

// The drawing of the rebuild: every point and path of the design again,
// over the chart as it stands.
void BM_ReplayThirtyTwoLines(benchmark::State &state)
{
    Scene scene(dprOf(state));
    addLineDesign(scene.state);
    chart::drawChartOfType(scene.surface, scene.state, ChartType::Immittance);
    scene.surface.flush();
    for (auto _ : state) {
        rotation::replayPaths(scene.surface, scene.state);
        scene.surface.flush();
    }
}

// The full redraw of a resize with that design: cleared chart, replay,
// present.
void BM_FullRedrawThirtyTwoLines(benchmark::State &state)
{
    Scene scene(dprOf(state));
    addLineDesign(scene.state);
    const FloorRatio ratio(state);
    for (auto _ : state) {
        chart::drawClearedChart(scene.surface, scene.state, ChartType::Immittance);
        rotation::replayPaths(scene.surface, scene.state);
        scene.present();
        benchmark::DoNotOptimize(scene.target.constBits());
    }
}

BENCHMARK(BM_Floor)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryFloor)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImmittanceRedraw)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeavyRedraw)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeavyRedrawOneThread)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeavyRedrawBaseline)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CachedImmittanceRedraw)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CachedHeavyRedraw)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewCycle)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreviewCycleOneThread)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LinePreviewCycle)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LinePreviewCycleOneThread)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReplayThirtyTwoLines)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRedrawThirtyTwoLines)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
