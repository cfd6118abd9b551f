// One live-tuning step of the band response, at device pixel ratio 1 and 2,
// against the preview cycle it rides on: a parallel capacitor's Set from the
// 10 + j20 Ω point of the L-network (the locus erased and drawn again with
// its end dot), then the band window's work for the previewed network at
// 1001 frequencies: the network read back, evaluated and its band edges
// searched, the plot drawn into an image of its size at the ratio, and the
// band locus erased in white, the points and paths drawn again and the new
// locus drawn, flushed into the chart's image.
#include "band/bandlocus.h"
#include "band/bandmessages.h"
#include "band/bandplot.h"
#include "band/bandspan.h"
#include "chart/chartsurface.h"
#include "chart/grid.h"
#include "kernel/appstate.h"
#include "network/bandedges.h"
#include "network/response.h"
#include "points/pointlist.h"
#include "rotation/locus.h"
#include "rotation/pointnetwork.h"
#include "rotation/replay.h"

#include <QImage>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr QSize kClient(1920, 1080);
constexpr QSize kPlot(640, 400);
constexpr int kPoints = 1001;

struct Scene
{
    explicit Scene(qreal dpr) : plotImage(kPlot * dpr, QImage::Format_ARGB32_Premultiplied)
    {
        surface.fit(kClient, dpr);
        plotImage.setDevicePixelRatio(dpr);
        plot.resize(kPlot);
        state.zo = {50, 0};
        state.frequencyHz = 1e9;
        state.piValue = 3.14159265354;
        state.gridValues = {0.333333333333333, 1.0, 3.0};
        chart::drawChartOfType(surface, state, ChartType::Impedance);
        points::clearPoints(state);
        points::addPoint(state, 10, 0, ValueKind::Impedance, QString(), QString());
        points::addPoint(state, 10, 20, ValueKind::Impedance, u"[+ 3.1831nH]"_s, u"SL"_s);
        rotation::replayPaths(surface, state);
        state.rotationState.opCode = u"PC"_s;
        state.rotationState.startIndex = 1;
        shown = rotation::startPreview(
            state, rotation::rotationElement(rotation::RotationCode::ParallelC), 1);
        span.points = kPoints;
    }

    // A Set of the parallel C window with `farads`.
    void preview(double farads)
    {
        const double b = 2.0 * state.piValue * state.frequencyHz * farads;
        shown = *rotation::previewParallelB(surface, state, shown, b);
        rotation::keepPreview(state, shown);
        state.rotationState.valueTextA = QString::number(farads * 1e12) + u"p"_s;
        state.rotationState.setDone = true;
    }

    // What the band response does for that preview.
    void bandStep()
    {
        const network::Network n = *rotation::networkOfPreview(state);
        band::PlotData data;
        data.frequenciesHz = band::frequenciesOf(span, state.frequencyHz);
        data.samples = network::evaluate(n, state.zo, data.frequenciesHz);
        const network::BandEdges edges =
            network::findBandEdges(n, state.zo, state.frequencyHz, 2.0, 0.0, 10e9);
        data.lowerEdgeHz = edges.lowerHz;
        data.upperEdgeHz = edges.upperHz;
        benchmark::DoNotOptimize(network::bandEdgesText(edges));
        const band::BandLocus next = band::locusOf(data.samples, chart::pointColour(2));
        plot.setData(std::move(data));
        plot.render(&plotImage);
        band::eraseLocus(surface, locus);
        rotation::replayPaths(surface, state);
        locus = next;
        band::drawLocus(surface, locus);
    }

    ChartSurface surface;
    AppState state;
    rotation::Preview shown;
    band::BandSpan span;
    band::BandPlot plot;
    QImage plotImage;
    band::BandLocus locus;
};

double faradsAt(int step)
{
    return (5.0 + 0.1 * (step % 30)) * 1e-12;
}

void BM_PreviewCycle(benchmark::State &state)
{
    Scene scene(qreal(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        scene.preview(faradsAt(step++));
        scene.surface.flush();
    }
}

void BM_LiveTuningStep(benchmark::State &state)
{
    Scene scene(qreal(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        scene.preview(faradsAt(step++));
        scene.bandStep();
        scene.surface.flush();
    }
}

BENCHMARK(BM_PreviewCycle)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveTuningStep)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
