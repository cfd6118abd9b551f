// Drawing costs of the chart on a full-HD surface, at device pixel ratio 1
// and 2. The floor is what any repaint costs anyway: clearing the image and
// presenting it once (drawing it onto a same-sized image, as the widget's
// paint event does). Full redraws include that present too, so their ratio
// to the floor is what drawing the chart adds.
#include "app/appstate.h"
#include "chart/chartsurface.h"
#include "chart/grid.h"
#include "chart/sweeps.h"

#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

constexpr QSize kClient(1920, 1080);

struct Scene
{
    explicit Scene(qreal dpr)
        : target(kClient * dpr, QImage::Format_ARGB32_Premultiplied)
    {
        surface.fit(kClient, dpr);
        target.setDevicePixelRatio(dpr);
        state.zo = {50, 0};
        state.frequencyHz = 1e9;
        state.piValue = 3.14159265354;
        state.gridValues = {0.333333333333333, 1.0, 3.0};
    }

    void present()
    {
        QPainter painter(&target);
        painter.drawImage(QPointF(0, 0), surface.image());
    }

    ChartSurface surface;
    AppState state;
    QImage target;
};

qreal dprOf(const benchmark::State &state) { return qreal(state.range(0)); }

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

void BM_Floor(benchmark::State &state)
{
    Scene scene(dprOf(state));
    for (auto _ : state) {
        scene.surface.clear();
        scene.present();
        benchmark::DoNotOptimize(scene.target.constBits());
    }
}

void BM_ImmittanceRedraw(benchmark::State &state)
{
    Scene scene(dprOf(state));
    for (auto _ : state) {
        scene.surface.clear();
        chart::drawChartOfType(scene.surface, scene.state, ChartType::Immittance);
        scene.present();
        benchmark::DoNotOptimize(scene.target.constBits());
    }
}

void BM_HeavyRedraw(benchmark::State &state)
{
    Scene scene(dprOf(state));
    for (auto _ : state) {
        scene.surface.clear();
        chart::drawChartOfType(scene.surface, scene.state, ChartType::Immittance);
        drawHeavyExtras(scene);
        scene.present();
        benchmark::DoNotOptimize(scene.target.constBits());
    }
}

// A rotation preview step: the old locus drawn over in white, the new one in
// colour, and the pending drawing flushed into the image.
void BM_PreviewCycle(benchmark::State &state)
{
    Scene scene(dprOf(state));
    chart::drawChartOfType(scene.surface, scene.state, ChartType::Immittance);
    double x = 0.0;
    chart::sweepX(scene.surface, scene.state, 30, 0, x, 1);
    for (auto _ : state) {
        chart::sweepX(scene.surface, scene.state, 30, 0, x, chart::kWhite);
        x = x > 400 ? 0.0 : x + 3.0;
        chart::sweepX(scene.surface, scene.state, 30, 0, x, 1);
        scene.surface.flush();
    }
}

BENCHMARK(BM_Floor)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImmittanceRedraw)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeavyRedraw)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewCycle)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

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
