#include "document/pictureexport.h"

#include "chart/chartsurface.h"
#include "chart/chartview.h"
#include "kernel/windowshell.h"
#include "points/workbench.h"

#include <QLabel>
#include <QPainter>
#include <QSaveFile>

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

double pictureScale(const QString &filter)
{
    for (const Choice &c : choices()) {
        if (c.filter == filter)
            return c.scale;
    }
    return 0.0;
}

QImage pagePicture(Workbench &bench, const PageDrawer &drawPage, double scale)
{
    QWidget &view = bench.view;
    const double ratio = scale > 0.0 ? scale : view.devicePixelRatioF();
    const QSize logical = view.size();
    QImage image((QSizeF(logical) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    if (image.isNull())
        return image;
    const std::vector<ChartSurface::Figure> kept = bench.surface.keptFigures();
    {
        QPainter painter(&image);
        drawPage(painter, QRect(QPoint(), logical));
    }
    // Put back as after printing: the mouse readout shown, the chart at the
    // screen's resolution with its constant curves.
    if (QWidget *frame = bench.mouseMarker.parentWidget())
        frame->show();
    bench.shell.redrawAtRatio(0.0);
    bench.surface.drawKeptFigures(kept);
    return image;
}

bool writePng(const QString &path, const QImage &image, QString &error)
{
    QSaveFile file(path);
    if (image.isNull()) {
        error = u"The picture is too large."_s;
        return false;
    }
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        error = file.errorString();
        if (error.isEmpty())
            error = u"It could not be written."_s;
        return false;
    }
    return true;
}

} // namespace document
