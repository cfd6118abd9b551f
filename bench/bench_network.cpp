// Costs of the network model and the match solver, on one thread. The floor
// is a network of one element at the same 10,001 frequencies: the load, the
// outputs (Γ, SWR, return loss, |Z|) and one element, what any evaluation
// costs; each chain reports its time divided by the floor as "floors",
// against a floor timed in the same process. Run with
// --benchmark_repetitions=5 for medians.
#include "network/match.h"
#include "network/response.h"
#include "rf/conversions.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr double kPi = 3.14159265354;
constexpr double kF0 = 1e9;
constexpr rf::Complex kZo{50, 0};
constexpr int kPoints = 10001;

using network::Element;

const std::vector<double> &frequencies()
{
    static const std::vector<double> f = network::linearFrequencies(0.5 * kF0, 1.5 * kF0, kPoints);
    return f;
}

network::Network floorNetwork()
{
    return {network::Load::impedance({10, 0}), {Element::seriesL(3e-9)}, kPi};
}

// 32 elements of every kind in turn, lines among them.
network::Network mixedChain()
{
    const double lambda = rf::wavelengthOf(kF0);
    const std::vector<Element> kinds{
        Element::seriesL(3e-9),
        Element::parallelC(2e-12),
        Element::seriesC(5e-12),
        Element::parallelL(20e-9),
        Element::line({50, 0}, 0.1 * lambda),
        Element::seriesR(2),
        Element::parallelR(500),
        Element::seriesX(15, kF0),
        Element::parallelB(-0.01, kF0),
        Element::seriesY({0.01, 0.02}),
        Element::parallelZ({200, -50}),
    };
    network::Network n{network::Load::impedance({12.5, -20}), {}, kPi};
    for (int k = 0; k < 32; ++k)
        n.elements.push_back(kinds[std::size_t(k) % kinds.size()]);
    return n;
}

network::Network lineChain()
{
    network::Network n{network::Load::impedance({12.5, -20}), {}, kPi};
    for (int k = 0; k < 32; ++k)
        n.elements.push_back(Element::line({40.0 + k, 0}, 0.01 * (k + 1)));
    return n;
}

double evaluateSeconds(const network::Network &n, std::vector<network::Sample> &out)
{
    const auto start = std::chrono::steady_clock::now();
    network::evaluate(n, kZo, frequencies(), out);
    benchmark::DoNotOptimize(out.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double floorSeconds()
{
    static const double median = [] {
        std::vector<network::Sample> out(kPoints);
        std::vector<double> runs;
        // Warm up first: the first runs pay for cold caches and clocks.
        for (int k = 0; k < 200; ++k)
            evaluateSeconds(floorNetwork(), out);
        for (int k = 0; k < 101; ++k)
            runs.push_back(evaluateSeconds(floorNetwork(), out));
        std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
        return runs[runs.size() / 2];
    }();
    return median;
}

void run(benchmark::State &state, const network::Network &n)
{
    std::vector<network::Sample> out(kPoints);
    const double floor = floorSeconds();
    double total = 0.0;
    for (auto _ : state)
        total += evaluateSeconds(n, out);
    state.counters["floors"] = total / double(state.iterations()) / floor;
}

void BM_FloorOneElement(benchmark::State &state)
{
    run(state, floorNetwork());
}

void BM_ThirtyTwoMixed(benchmark::State &state)
{
    run(state, mixedChain());
}

void BM_ThirtyTwoLines(benchmark::State &state)
{
    run(state, lineChain());
}

// What a match window does for one start point: every solution, rounded to
// E12, each rounded network evaluated.
void BM_SolveRoundEvaluate(benchmark::State &state)
{
    const network::MatchRequest request{{12.5, -20}, kZo, 2.4e9, kPi, network::ESeries::E12};
    for (auto _ : state) {
        network::MatchResult r = network::solveMatch(request);
        benchmark::DoNotOptimize(r.solutions.data());
    }
}

BENCHMARK(BM_FloorOneElement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThirtyTwoMixed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThirtyTwoLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveRoundEvaluate)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
