// Drawing costs of the chart on a full-HD surface, at device pixel ratio 1
// and 2. The floor is what any repaint costs anyway: clearing the image and
// presenting it once (drawing it onto a same-sized image, as the widget's
// paint event does). The memory floor is what the memory allows for that:
// a memset and a memcpy of the picture's bytes. Full redraws include the
// present too, so their ratio to the floors is what drawing the chart adds;
// each redraw reports it as the counters "floors" and "memfloors", against
// floors timed in the same process.
//
// Full redraws work out their sweeps' points and draw in bands on as many
// of the processor's cores as the work is worth, with the AVX2 build of the
// raster loops where there is one; the "OneThread" and "Baseline" cases draw
// the same on the calling thread, the second with the baseline build. The
// preview cycles report the floors too, since their times in milliseconds
// say little across machines; their "OneThread" twins keep everything on
// the calling thread as well.
#include "chartscene.h"

#include "chart/clearedchart.h"
#include "chart/grid.h"
#include "chart/raster.h"
#include "chart/sweeps.h"
#include "kernel/appstate.h"
#include "measure/measurecommands.h"
#include "measure/measurement.h"
#include "measure/openmeasurement.h"
#include "points/pointlist.h"
#include "rf/lineimpedance.h"
#include "rotation/locus.h"
#include "rotation/replay.h"

#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <map>
#include <vector>

namespace {

using namespace bench;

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
    MemoryFloor floor(dprOf(state), kFullHd);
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

void heavyRedraw(benchmark::State &state, int threads, QSize client = kFullHd)
{
    Scene scene(dprOf(state), threads, client);
    const FloorRatio ratio(state, client);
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

// The same picture in the window at its default size, against the floors
// of that size: the per-point work weighs most here.
void BM_HeavyRedrawDefaultWindow(benchmark::State &state)
{
    heavyRedraw(state, 0, kDefaultWindow);
}

void BM_MemoryFloorDefaultWindow(benchmark::State &state)
{
    MemoryFloor floor(dprOf(state), kDefaultWindow);
    for (auto _ : state)
        floor.run();
}
// The same on the calling thread alone: the per-point work without threads.
void BM_HeavyRedrawDefaultWindowOneThread(benchmark::State &state)
{
    heavyRedraw(state, 1, kDefaultWindow);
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
        chart::drawClearedChart(scene.surface, scene.cache, scene.state, ChartType::Immittance);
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
        chart::drawClearedChart(scene.surface, scene.cache, scene.state, ChartType::Immittance);
        scene.present();
        benchmark::DoNotOptimize(scene.target.constBits());
    }
}

// A measured sweep of 100,001 frequencies (about 4 MB, Hz S RI): a
// resonance whose Γ runs three times round a circle through the middle.
const QByteArray &measuredFile()
{
    static const QByteArray text = [] {
        std::string out = "! generated sweep\n# Hz S RI R 50\n";
        char buffer[64];
        for (int k = 0; k <= 100'000; ++k) {
            const double a = 6 * M_PI * k / 100'000.0;
            const double values[] = {800e6 + 2e3 * k, 0.1 + 0.5 * std::cos(a), 0.5 * std::sin(a)};
            for (int i = 0; i < 3; ++i) {
                const auto end = std::to_chars(buffer, buffer + sizeof buffer, values[i],
                                               std::chars_format::fixed, i == 0 ? 0 : 10)
                                     .ptr;
                out.append(buffer, end);
                out += i == 2 ? '\n' : ' ';
            }
        }
        return QByteArray::fromStdString(out);
    }();
    return text;
}

measure::Measurement openMeasured()
{
    measure::Measurement m;
    m.replace({QStringLiteral("sweep.s1p"),
               std::get<formats::Network>(
                   measure::readNetwork(measuredFile(), QStringLiteral("sweep.s1p"))),
               0});
    return m;
}

// The heavy redraw as the window does it with a measurement open: the
// trace of 100,001 frequencies over the cleared chart, under the figures.
void BM_CachedHeavyRedrawWithTrace(benchmark::State &state)
{
    Scene scene(dprOf(state));
    const measure::Measurement m = openMeasured();
    const FloorRatio ratio(state);
    for (auto _ : state) {
        chart::drawClearedChart(scene.surface, scene.cache, scene.state, ChartType::Immittance);
        measure::drawOpenTrace(scene.surface, m, scene.state);
        drawHeavyExtras(scene);
        scene.present();
        benchmark::DoNotOptimize(scene.target.constBits());
    }
}

// Opening the measurement as the command does after the file is read:
// the bytes read, Γ against the chart's Zo, the trace drawn on the chart.
void BM_ReadAndDrawTrace(benchmark::State &state)
{
    Scene scene(dprOf(state));
    chart::drawClearedChart(scene.surface, scene.cache, scene.state, ChartType::Immittance);
    for (auto _ : state) {
        measure::Measurement m = openMeasured();
        chart::drawClearedChart(scene.surface, scene.cache, scene.state, ChartType::Immittance);
        measure::drawOpenTrace(scene.surface, m, scene.state);
        scene.surface.flush();
        benchmark::DoNotOptimize(scene.surface.image().constBits());
    }
    state.counters["bytes"] = double(measuredFile().size());
}

// Where the time of the heavy redraw goes, at full HD and in the default
// window: the figures gathered on the calling thread, the drawing when the
// picture is read (the sweeps' points worked out, then the bands), and the
// present. Medians in microseconds, as counters.
void BM_HeavyRedrawParts(benchmark::State &state)
{
    Scene scene(dprOf(state), 0, state.range(1) ? kDefaultWindow : kFullHd);
    std::vector<double> g, f, p;
    auto now = [] { return std::chrono::steady_clock::now(); };
    auto us = [](auto a, auto b) {
        return std::chrono::duration<double, std::micro>(b - a).count();
    };
    for (auto _ : state) {
        const auto t0 = now();
        scene.surface.clear();
        chart::drawChartOfType(scene.surface, scene.state, ChartType::Immittance);
        drawHeavyExtras(scene);
        const auto t1 = now();
        scene.surface.flush();
        const auto t2 = now();
        scene.present();
        benchmark::DoNotOptimize(scene.target.constBits());
        const auto t3 = now();
        g.push_back(us(t0, t1));
        f.push_back(us(t1, t2));
        p.push_back(us(t2, t3));
    }
    auto med = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    state.counters["gather_us"] = med(g);
    state.counters["draw_us"] = med(f);
    state.counters["present_us"] = med(p);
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
    rotation::Preview shown = rotation::startPreview(
        s, rotation::rotationElement(rotation::RotationCode::LineWavelengths), 0);
    const double wavelength = 0.299792458;
    double length = 0.05 * wavelength;
    const FloorRatio ratio(state);
    for (auto _ : state) {
        length = length > 0.5 * wavelength ? 0.05 * wavelength : length + 0.005 * wavelength;
        shown = *rotation::previewLine(scene.surface, s, shown, {75, 0}, length);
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

// The step bench/keystep_latency.py times from the key to the screen, in
// process: a series-X preview through the engine (the old locus and its dot
// erased, the new ones drawn) on a surface of the default window's size,
// flushed, alternating between the values the script types.
void BM_SeriesPreviewStepDefaultWindow(benchmark::State &state)
{
    Scene scene(dprOf(state), 0, kDefaultWindow);
    AppState &s = scene.state;
    chart::drawChartOfType(scene.surface, s, ChartType::Impedance);
    points::clearPoints(s);
    points::addPoint(s, 27, 12, ValueKind::Impedance, QString(), QString());
    rotation::Preview shown =
        rotation::startPreview(s, rotation::rotationElement(rotation::RotationCode::SeriesX), 0);
    const double startX = shown.start.im;
    const double values[] = {40, -70, 15, 90};
    int k = 0;
    for (auto _ : state) {
        shown = *rotation::previewSeriesX(scene.surface, s, shown, startX + values[k++ % 4]);
        scene.surface.flush();
    }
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
        chart::drawClearedChart(scene.surface, scene.cache, scene.state, ChartType::Immittance);
        rotation::replayPaths(scene.surface, scene.state);
        scene.present();
        benchmark::DoNotOptimize(scene.target.constBits());
    }
}

// The same with a 100,001-frequency measurement open, drawn where the
// window draws it: over the grid, under the paths and their labels.
void BM_FullRedrawThirtyTwoLinesWithTrace(benchmark::State &state)
{
    Scene scene(dprOf(state));
    addLineDesign(scene.state);
    const measure::Measurement m = openMeasured();
    const FloorRatio ratio(state);
    for (auto _ : state) {
        chart::drawClearedChart(scene.surface, scene.cache, scene.state, ChartType::Immittance);
        measure::drawOpenTrace(scene.surface, m, scene.state);
        rotation::replayPaths(scene.surface, scene.state);
        scene.present();
        benchmark::DoNotOptimize(scene.target.constBits());
    }
}

BENCHMARK(BM_Floor)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryFloor)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImmittanceRedraw)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeavyRedraw)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryFloorDefaultWindow)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeavyRedrawDefaultWindow)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeavyRedrawDefaultWindowOneThread)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeavyRedrawParts)->ArgsProduct({{1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeavyRedrawOneThread)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeavyRedrawBaseline)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CachedImmittanceRedraw)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CachedHeavyRedraw)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CachedHeavyRedrawWithTrace)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndDrawTrace)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewCycle)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreviewCycleOneThread)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LinePreviewCycle)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LinePreviewCycleOneThread)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SeriesPreviewStepDefaultWindow)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReplayThirtyTwoLines)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRedrawThirtyTwoLines)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRedrawThirtyTwoLinesWithTrace)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
