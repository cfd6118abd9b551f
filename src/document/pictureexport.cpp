/*
 * Turns the chart window's page into a PNG or an SVG drawing, and maps the dialog's filter texts
 * to scales. Both kinds pass through one routine that paints the page on a paint device and then
 * restores the window, so the workbench is altered during an export and put back before the caller
 * continues. An image is drawn by one call and written by another, while an SVG is collected in
 * memory first and then saved.
 */
#include "document/pictureexport.h"

#include "chart/chartsurface.h"
#include "chart/constantcircles.h"
#include "chart/chartview.h"
#include "chart/vectorfigures.h"
#include "kernel/windowshell.h"
#include "points/workbench.h"

#include <QBuffer>
#include <QLabel>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace document {

namespace {

struct Choice
{
    QString filter;
    double scale;
};

const std::vector<Choice> &choices()
{
    static const std::vector<Choice> list = {
        {u"PNG picture (*.png)"_s, 0.0},
        {u"PNG picture at 2x (*.png)"_s, 2.0},
        {u"PNG picture at 4x (*.png)"_s, 4.0},
        {u"SVG drawing (*.svg)"_s, kSvg},
    };
    return list;
}

} // namespace

QStringList pictureFilters()
{
    QStringList filters;
    for (const Choice &c : choices())
        filters.push_back(c.filter);
    return filters;
}

// An unknown filter gives 0.0, the same as the plain PNG choice. kSvg has to be told apart by the
// caller: pagePicture would take -1 as "no scale given" and use the window's own ratio.
double pictureScale(const QString &filter)
{
    for (const Choice &c : choices()) {
        if (c.filter == filter)
            return c.scale;
    }
    return 0.0;
}

namespace {

// Draws the page on `device` over the chart view's logical size and puts
// the window back as after printing: the mouse readout shown, the chart at
// the screen's resolution with its constant curves. With `vector`, the
// chart goes on the page as the figures the page's redraw reports.
void drawPageOn(Workbench &bench, const PageDrawer &drawPage, QPaintDevice &device,
                bool vector = false)
{
    const std::vector<ChartSurface::Figure> kept = bench.surface.keptFigures();
    {
        chart::VectorFigures figures;
        if (vector) {
            // This callback and the picture drawer hold a reference to the local figures, so both
            // are cleared before the block ends; left in place they would refer to a destroyed
            // object.
            bench.surface.setFigureHandler(
                [&figures](const ChartSurface::DrawnFigure &f) { figures.take(f); });
            bench.view.setPictureDrawer([&figures](QPainter &painter, const QRectF &area) {
                figures.paint(painter, area);
            });
        }
        QPainter painter(&device);
        drawPage(painter, QRect(QPoint(), bench.view.size()));
        // QSvgGenerator finishes its document when painting ends, so writeSvg can read the buffer
        // as soon as this function returns.
        painter.end();
        bench.surface.setFigureHandler({});
        bench.view.setPictureDrawer({});
    }
    if (QWidget *frame = bench.mouseMarker.parentWidget())
        frame->show();
    chart::redrawKeepingCurves(bench, 0.0, kept);
}

bool commit(QSaveFile &file, QString &error)
{
    if (file.commit())
        return true;
    error = file.errorString();
    if (error.isEmpty())
        error = u"It could not be written."_s;
    return false;
}

} // namespace

QImage pagePicture(Workbench &bench, const PageDrawer &drawPage, double scale)
{
    const double ratio = scale > 0.0 ? scale : bench.view.devicePixelRatioF();
    // An 800 by 600 view at scale 2 gives 1600 by 1200 pixels. Setting the ratio on the image
    // before painting lets the page still be drawn in 800 by 600 logical units.
    QImage image((QSizeF(bench.view.size()) * ratio).toSize(), QImage::Format_RGB32);
    // Returning before any drawing leaves the window untouched; writePng turns the null image into
    // its refusal.
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    drawPageOn(bench, drawPage, image);
    return image;
}

bool writeSvg(Workbench &bench, const PageDrawer &drawPage, const QString &path, QString &error)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    const QSize logical = bench.view.size();
    svg.setSize(logical);
    // The resolution SVG readers take a millimetre at: the drawing opens at
    // the window's size.
    svg.setResolution(90);
    svg.setViewBox(QRect(QPoint(), logical));
    svg.setTitle(u"Tarquil"_s);
    drawPageOn(bench, drawPage, svg, true);
    QSaveFile file(path);
    // A short write counts as a failure. Without a commit, QSaveFile drops its temporary file and
    // the old file stays.
    if (!file.open(QIODevice::WriteOnly) || file.write(buffer.data()) != buffer.size()) {
        error = file.errorString();
        return false;
    }
    return commit(file, error);
}

bool writePng(const QString &path, const QImage &image, QString &error)
{
    if (image.isNull()) {
        error = u"The picture is too large."_s;
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG")) {
        error = file.errorString();
        return false;
    }
    return commit(file, error);
}

} // namespace document
