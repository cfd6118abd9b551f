// The match window's costs: solving, rounding and listing every solution of
// one start point (the texts of each row, with its SWR ≤ 2 band searched),
// and choosing another row: the chart put back as it was before the first
// preview, as the window does it, and the new loci drawn through the
// element windows' Set, flushed into the image, on a full-HD
// chart at device pixel ratio 1 and 2 (to set beside bench_chart's
// BM_LinePreviewCycle, one Set of a line window). The main is guimain.cpp.
#include "chart/chartsurface.h"
#include "chart/grid.h"
#include "kernel/appstate.h"
#include "match/matchrows.h"
#include "match/solutionpreview.h"
#include "points/pointlist.h"
#include "rotation/replay.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kPi = 3.14159265354;

void BM_SolveAndListRows(benchmark::State &state)
{
    const network::MatchRequest request{{12.5, -20}, {50, 0}, 2.4e9, kPi, network::ESeries::E12};
    for (auto _ : state) {
        const network::MatchResult result = network::solveMatch(request);
        std::vector<match::MatchRow> rows = match::matchRows(request, result, std::nullopt);
        benchmark::DoNotOptimize(rows.data());
    }
}

// Between an L-network row and a line row, as a user clicking back and
// forth does.
void BM_ChooseRow(benchmark::State &state)
{
    ChartSurface surface;
    surface.fit(QSize(1920, 1080), qreal(state.range(0)));
    AppState s;
    s.zo = {50, 0};
    s.frequencyHz = 2.4e9;
    s.piValue = kPi;
    s.gridValues = {0.333333333333333, 1.0, 3.0};
    chart::drawChartOfType(surface, s, ChartType::Impedance);
    points::clearPoints(s);
    points::addPoint(s, 12.5, -20, ValueKind::Impedance, QString(), QString());
    const network::MatchRequest request = match::matchRequest(s, network::ESeries::E12);
    const network::MatchResult result = network::solveMatch(request);
    std::vector<std::vector<network::RotationEntry>> rows;
    for (const std::size_t k : {std::size_t(0), result.solutions.size() - 1})
        rows.push_back(*match::solutionEntries(result.solutions[k], true, s.frequencyHz));
    rotation::replayPaths(surface, s);
    const ChartSurface::Snapshot clean = surface.snapshot();
    std::size_t next = 0;
    for (auto _ : state) {
        surface.restore(clean);
        const match::SolutionPreview shown = match::previewSolution(surface, s, rows[next]);
        benchmark::DoNotOptimize(shown.loci.data());
        next = 1 - next;
        surface.flush();
    }
}

BENCHMARK(BM_SolveAndListRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChooseRow)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
