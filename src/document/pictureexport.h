// Export picture: the chart as the printed page arranges it (the point
// list beside the chart, the panels that do not belong on paper hidden),
// drawn into an image at the window's device pixel ratio or a chosen scale.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;
struct Workbench;

namespace document {

// Draws the page's picture onto `page` (the printed page's own drawing);
// the window stays arranged for it until the redraw that follows.
using PageDrawer = std::function<void(QPainter &painter, const QRect &page)>;

// The choices of the dialog, as filters, and the scale each stands for: 0
// for the window's device pixel ratio, kSvg for an SVG drawing.
inline constexpr double kSvg = -1.0;
QStringList pictureFilters();
double pictureScale(const QString &filter);

// The page drawn into an image of the chart view's size at `scale` device
// pixels per logical pixel; the window is put back as it was afterwards,
// constant curves included.
QImage pagePicture(Workbench &bench, const PageDrawer &drawPage, double scale);

// The page as an SVG drawing, written in one step: the page's texts as
// text, the chart's figures as vector paths in their colours and widths.
bool writeSvg(Workbench &bench, const PageDrawer &drawPage, const QString &path, QString &error);

// Writes the image as PNG in one step; false with `error` set when it
// could not be written, the old file left as it was.
bool writePng(const QString &path, const QImage &image, QString &error);

} // namespace document
