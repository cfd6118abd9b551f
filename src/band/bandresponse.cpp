#include "band/bandresponse.h"

#include "band/bandexport.h"
#include "band/bandmessages.h"
#include "band/bandwindow.h"
#include "chart/chartsurface.h"
#include "chart/constantcircles.h"
#include "chart/palette.h"
#include "kernel/appstate.h"
#include "kernel/platform.h"
#include "network/bandedges.h"
#include "network/response.h"
#include "points/conditionpanel.h"
#include "points/markerpanel.h"
#include "points/simplecombo.h"
#include "points/workbench.h"
#include "rotation/locus.h"
#include "rotation/replay.h"

#include <QDir>
#include <QLineEdit>
#include <QSaveFile>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace band {

namespace {

// How far the edges are searched above the operating frequency: far enough
// for any band a matching network has, and past the span shown.
constexpr double kSearchAbove = 10.0;

} // namespace

struct BandResponse::Response
{
    QString what;
    PlotData plot;
    QString edgesText;
    BandLocus locus;
};

BandResponse::BandResponse(Workbench &bench) : bench_(bench)
{
    // A new, picked or relisted point, and a committed frequency (the panel
    // writes its box again), show anew once the command that made them has
    // finished. What did not change is neither drawn nor erased again.
    connect(bench_.markers.markerList, &SimpleCombo::changed, this, &BandResponse::refreshSoon);
    connect(bench_.markers.markerList, &SimpleCombo::clicked, this, &BandResponse::refreshSoon);
    for (QLineEdit *box : bench_.conditions.findChildren<QLineEdit *>())
        connect(box, &QLineEdit::textChanged, this, &BandResponse::refreshSoon);
}

BandResponse::~BandResponse() = default;

void BandResponse::setLoadOf(rotation::LoadOf loadOf)
{
    loadOf_ = std::move(loadOf);
    refreshSoon();
}

void BandResponse::open()
{
    if (!window_) {
        window_ = std::make_unique<BandWindow>(bench_.platform, &bench_.window);
        window_->setSpan(span_, bench_.state.frequencyHz);
        connect(window_.get(), &BandWindow::spanChanged, this, [this] {
            span_ = window_->span();
            refresh();
        });
        connect(window_.get(), &BandWindow::exportRequested, this, &BandResponse::exportResponse);
        // Closed by its close box: the window goes once its close event is
        // over, unless it was opened again in the meantime.
        connect(window_.get(), &BandWindow::closed, this, [this] {
            QTimer::singleShot(0, this, [this] {
                if (window_ && !window_->isVisible())
                    close();
            });
        });
        window_->placeBeside(bench_.window);
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
    refresh();
}

void BandResponse::close()
{
    if (!window_)
        return;
    std::unique_ptr<BandWindow> window = std::move(window_);
    window->hide();
    // Erased in white, the locus would cut what it crosses, as each erase
    // while the window was open cut grid lines and constant curves: with
    // the window gone the chart is drawn again whole instead, its constant
    // curves over it, and nothing draws the locus again.
    if (!shown_.empty() || cutGrid_) {
        const BusyScope busy(bench_.shell);
        chart::redrawKeepingCurves(bench_);
    }
    shown_ = {};
    cutGrid_ = false;
    window.release()->deleteLater();
}

BandResponse::Response BandResponse::evaluateNow() const
{
    const AppState &state = bench_.state;
    Response r;
    r.plot.quantity = span_.quantity;
    r.plot.thresholdSwr = span_.thresholdSwr;
    r.plot.designHz = state.frequencyHz;
    const bool hasPoint = state.lastPoint >= 0 && state.activePoint >= 0 &&
                          state.activePoint <= std::min<int>(state.lastPoint, kPointSlots - 1);
    if (!hasPoint) {
        r.edgesText = noPointText();
        return r;
    }
    std::optional<network::Network> net;
    int colourIndex = state.activePoint;
    if (previewing_) {
        net = rotation::networkOfPreview(state, loadOf_);
        colourIndex = state.lastPoint + 1;
        r.what = networkName(colourIndex, true);
    }
    if (!net) {
        net = rotation::networkOfPoint(state, state.activePoint, loadOf_);
        colourIndex = state.activePoint;
        r.what = networkName(colourIndex, false);
    }
    if (!net) {
        r.edgesText = noNetworkText();
        return r;
    }
    r.plot.colour = QColor::fromRgb(chart::paletteRgb(chart::pointColour(colourIndex)));
    r.plot.frequenciesHz = frequenciesOf(span_, state.frequencyHz);
    r.plot.samples = network::evaluate(*net, state.zo, r.plot.frequenciesHz);
    const FrequencyRange range = rangeOf(span_, state.frequencyHz);
    const network::BandEdges edges =
        network::findBandEdges(*net, state.zo, state.frequencyHz, span_.thresholdSwr, 0.0,
                               std::max(range.stopHz, kSearchAbove * state.frequencyHz));
    r.plot.lowerEdgeHz = edges.lowerHz;
    r.plot.upperEdgeHz = edges.upperHz;
    r.edgesText = network::bandEdgesText(edges);
    r.locus = locusOf(r.plot.samples, chart::pointColour(colourIndex));
    return r;
}

void BandResponse::refresh()
{
    refreshPending_ = false;
    if (!window_)
        return;
    Response r = evaluateNow();
    window_->showRange(bench_.state.frequencyHz);
    window_->showResponse(r.what, std::move(r.plot), r.edgesText);
    replaceLocus(r.locus);
}

void BandResponse::refreshSoon()
{
    if (!window_ || refreshPending_)
        return;
    refreshPending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (refreshPending_)
            refresh();
    });
}

void BandResponse::replaceLocus(const BandLocus &locus)
{
    if (locus == shown_)
        return;
    if (!shown_.empty()) {
        eraseLocus(bench_.surface, shown_);
        cutGrid_ = true;
        // The white line cut whatever it crossed: the points and paths are
        // drawn again over it.
        rotation::replayPaths(bench_.surface, bench_.state);
    }
    shown_ = locus;
    drawLocus(bench_.surface, shown_);
}

void BandResponse::exportResponse()
{
    if (!window_)
        return;
    const PlotData &data = window_->plot()->data();
    Platform &platform = bench_.platform;
    if (data.samples.empty()) {
        platform.messageBox(nothingToExportText(), bandWindowTitle(), Platform::StyleStop);
        return;
    }
    const QString path = platform.saveFileName(
        exportDialogCaption(), QDir::current().filePath(exportSuggestedName()), exportFilter());
    if (path.isEmpty())
        return;
    const std::string text = path.endsWith(u".s1p"_s, Qt::CaseInsensitive)
                                 ? bandTouchstone(data.frequenciesHz, data.samples, bench_.state.zo)
                                 : bandCsv(data.frequenciesHz, data.samples);
    QSaveFile file(path);
    const bool saved = file.open(QIODevice::WriteOnly) &&
                       file.write(text.data(), qint64(text.size())) == qint64(text.size()) &&
                       file.commit();
    if (!saved)
        platform.messageBox(notSavedText(path), bandWindowTitle(), Platform::StyleStop);
}

void BandResponse::surfaceCleared()
{
    shown_ = {};
    cutGrid_ = false;
    refreshSoon();
}

void BandResponse::pointsRedrawn()
{
    shown_ = {};
    cutGrid_ = false;
    if (window_)
        refresh();
}

void BandResponse::beforeChartSwitch()
{
    // The new grid is drawn over the old one: the locus goes first and is
    // drawn again over the new chart.
    if (!shown_.empty())
        eraseLocus(bench_.surface, shown_);
}

void BandResponse::afterChartSwitch()
{
    cutGrid_ = false;
    drawLocus(bench_.surface, shown_);
}

void BandResponse::previewChanged()
{
    previewing_ = true;
    refresh();
}

void BandResponse::previewEnded()
{
    previewing_ = false;
    refresh();
}

} // namespace band
