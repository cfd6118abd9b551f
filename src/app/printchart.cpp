#include "app/printchart.h"

#include "app/pdfpage.h"
#include "chart/chartsurface.h"
#include "chart/constantcircles.h"
#include "chart/chartview.h"
#include "kernel/appstate.h"
#include "kernel/platform.h"
#include "points/conditionpanel.h"
#include "points/markerpanel.h"
#include "points/simplecombo.h"
#include "points/workbench.h"

#include <QDir>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace app {

namespace {

// Dots per inch the chart's picture is drawn at on paper.
constexpr double kPrintDpi = 300.0;
// The picture drawn for a page stays within this many device pixels.
constexpr double kMaxPagePixels = 24e6;

const QString kTitle = u"Tarquil"_s;

struct PageText
{
    QPointF baseline;
    QString text;
    QFont font;
    QColor colour;
};

QWidget &mouseFrame(Workbench &bench)
{
    QWidget *frame = bench.mouseMarker.parentWidget();
    return frame ? *frame : bench.mouseMarker;
}

void tell(Workbench &bench, const QString &text)
{
    bench.platform.beep();
    bench.platform.messageBox(text, kTitle, Platform::StyleStop);
}

// The texts of the picture laid over it as real text, at the size they have
// in the picture, so the page can be searched and copied from.
void drawTexts(QPainter &painter, const std::vector<PageText> &texts, const QImage &picture)
{
    for (const PageText &t : texts) {
        QFont font = t.font;
        const double onPicture = QFontMetricsF(t.font, &picture).height();
        const double onPage = QFontMetricsF(t.font, painter.device()).height();
        if (onPicture > 0 && onPage > 0)
            font.setPointSizeF(t.font.pointSizeF() * onPicture / onPage);
        painter.setFont(font);
        painter.setPen(t.colour);
        painter.drawText(t.baseline, t.text);
    }
}

} // namespace

void listPointsOnSurface(Workbench &bench)
{
    const AppState &state = bench.state;
    const int active = state.activePoint;
    const float x0 = bench.surface.currentX;
    for (int i = 0; i <= state.lastPoint; ++i) {
        bench.surface.currentX = x0;
        bench.markers.showPoint(i, 1);
    }
    if (active >= 0 && active < bench.markers.markerList->count())
        bench.markers.markerList->setCurrentIndex(active);
}

void drawPage(Workbench &bench, QPainter &painter, const QRect &page)
{
    QWidget &view = bench.view;
    const QSize logical = view.size();
    if (logical.isEmpty() || page.isEmpty())
        return;
    const double scale =
        std::min(page.width() / double(logical.width()), page.height() / double(logical.height()));
    const int deviceDpi = std::max(1, painter.device()->logicalDpiX());
    const double budget = std::sqrt(kMaxPagePixels / (double(logical.width()) * logical.height()));
    const double ratio = std::max(1.0, std::min(scale * kPrintDpi / deviceDpi, budget));

    std::vector<PageText> texts;
    bench.surface.setTextHandler(
        [&texts](const QPointF &at, const QString &text, const QFont &font, const QColor &ink) {
            texts.push_back({at, text, font, ink});
        });
    // The redraw lists the points again, which shows the Markers panel;
    // the panels are hidden after it. The constant curves on the window go
    // on the page too, drawn at its resolution.
    const std::vector<ChartSurface::Figure> kept = bench.surface.keptFigures();
    chart::redrawKeepingCurves(bench, ratio, kept);
    bench.markers.hide();
    mouseFrame(bench).hide();
    bench.surface.currentX = kListX;
    bench.surface.currentY = kListY;
    listPointsOnSurface(bench);
    bench.surface.setTextHandler({});

    const QImage &picture = bench.surface.image();
    painter.save();
    // Line art: a lossy (JPEG) picture would blur every line on paper.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.translate(page.topLeft());
    painter.scale(scale, scale);
    view.render(&painter, QPoint(), QRegion(QRect(QPoint(), logical)), QWidget::DrawChildren);
    // Lines below the bottom edge are not on the picture and not printed.
    painter.setClipRect(QRect(QPoint(), logical));
    drawTexts(painter, texts, picture);
    painter.restore();
}

void printChart(Workbench &bench)
{
    bench.conditions.rereadConditions();
    // Printing leaves the window as it was, constant curves included.
    const std::vector<ChartSurface::Figure> kept = bench.surface.keptFigures();
    const Platform::PageRenderer render = [&bench](QPainter &painter, const QRect &page) {
        drawPage(bench, painter, page);
    };
    QString failure;
    const Platform::PrintResult result = bench.platform.printPage(render, kTitle);
    if (result == Platform::PrintResult::Failed) {
        failure = u"印刷できませんでした。"_s;
    } else if (result == Platform::PrintResult::NoPrinter) {
        bench.platform.beep();
        const Platform::Answer save =
            bench.platform.messageBox(u"プリンタが設定されていません。PDFファイルに保存しますか"_s,
                                      kTitle, Platform::StyleQuestion);
        if (save == Platform::Answer::Ok) {
            const QString path = bench.platform.saveFileName(
                u"Save the page as PDF"_s, QDir::current().filePath(u"Tarquil.pdf"_s),
                u"PDF (*.pdf)"_s);
            if (path.isEmpty())
                failure = u"保存を取り消しました。"_s;
            else if (!writePdfPage(path, render, kTitle))
                failure = u"PDFファイルを保存できませんでした: "_s + QDir::toNativeSeparators(path);
        }
    }
    // Restored in every case before anything is said about it.
    mouseFrame(bench).show();
    chart::redrawKeepingCurves(bench, 0.0, kept);
    if (!failure.isEmpty())
        tell(bench, failure);
}

} // namespace app
