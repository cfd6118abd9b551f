// The chart surface the benchmarks draw on, the floors they are measured
// against and the heavy picture's figures.
#pragma once

#include "chart/chartsurface.h"
#include "chart/clearedchart.h"
#include "chart/present.h"
#include "chart/sweeps.h"
#include "kernel/appstate.h"

#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace bench {

inline constexpr QSize kFullHd(1920, 1080);
// The window's chart at the program's default size.
inline constexpr QSize kDefaultWindow(600, 420);

struct Scene
{
    explicit Scene(qreal dpr, int threads = 0, QSize client = kFullHd)
        : target(client * dpr, QImage::Format_ARGB32_Premultiplied)
    {
        surface.setBandThreads(threads);
        surface.fit(client, dpr);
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
        const QImage &picture = surface.image();
        chart::presentPicture(painter, picture, surface.drawnThreads());
    }

    ChartSurface surface;
    chart::ClearedChartCache cache;
    AppState state;
    QImage target;
};

inline qreal dprOf(const benchmark::State &state)
{
    return qreal(state.range(0));
}

inline void drawHeavyExtras(Scene &scene)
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
    MemoryFloor(qreal dpr, QSize client)
        : bytes(std::size_t(client.width() * dpr) * std::size_t(client.height() * dpr) * 4),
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

template <typename Step> inline double medianSeconds(Step step)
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
inline double floorSeconds(qreal dpr, QSize client)
{
    static std::map<std::pair<qreal, int>, double> known;
    const std::pair key(dpr, client.width() * 100000 + client.height());
    if (const auto it = known.find(key); it != known.end())
        return it->second;
    Scene scene(dpr, 0, client);
    return known[key] = medianSeconds([&] {
               scene.surface.clear();
               scene.present();
               benchmark::DoNotOptimize(scene.target.constBits());
           });
}

inline double memoryFloorSeconds(qreal dpr, QSize client)
{
    static std::map<std::pair<qreal, int>, double> known;
    const std::pair key(dpr, client.width() * 100000 + client.height());
    if (const auto it = known.find(key); it != known.end())
        return it->second;
    MemoryFloor floor(dpr, client);
    return known[key] = medianSeconds([&] { floor.run(); });
}

// Times the benchmark loop, to report its time per iteration divided by the
// floors as the counters "floors" and "memfloors".
class FloorRatio
{
public:
    explicit FloorRatio(benchmark::State &state, QSize client = kFullHd)
        : state_(state), floor_(floorSeconds(dprOf(state), client)),
          memoryFloor_(memoryFloorSeconds(dprOf(state), client)),
          start_(std::chrono::steady_clock::now())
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

} // namespace bench
