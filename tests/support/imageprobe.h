// Reading the chart image as a user sees it. Figures are antialiased, so an
// edge pixel is the ink blended with the white background; these helpers
// undo that blend before comparing colours.
#pragma once

#include "chart/chartsurface.h"

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace probe {

// How much of `ink` over white a pixel shows, 0 (white) to 1 (the full
// ink), or -1 when the pixel is not a blend of that ink over white (each
// channel within `tolerance` of the blend).
inline double coverage(QRgb pixel, QRgb ink, int tolerance = 20)
{
    const int pc[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
    const int cc[3] = {qRed(ink), qGreen(ink), qBlue(ink)};
    int strongest = 0;
    for (int i = 1; i < 3; ++i)
        if (255 - cc[i] > 255 - cc[strongest])
            strongest = i;
    if (cc[strongest] == 255)
        return -1.0; // white has no coverage to measure
    const double a = double(255 - pc[strongest]) / double(255 - cc[strongest]);
    for (int i = 0; i < 3; ++i)
        if (std::abs(255.0 - a * (255 - cc[i]) - pc[i]) > tolerance)
            return -1.0;
    return a;
}

inline double coverage(QColor pixel, QColor ink)
{
    return coverage(pixel.rgb(), ink.rgb());
}

// Whether the figure near chart point (x, y) is drawn in `ink`: some pixel
// of a 7 x 7 neighbourhood must be a strong blend of it. (Not only the
// darkest one: a darker line crossing nearby keeps its own colour.)
inline bool inkNear(const ChartSurface &surface, double x, double y, QColor ink)
{
    const QImage &image = surface.image();
    const QPoint c = (surface.frame().toPixel(QPointF(x, y)) * image.devicePixelRatio()).toPoint();
    double strongest = -1.0;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            const QPoint p = c + QPoint(dx, dy);
            if (image.rect().contains(p))
                strongest = std::max(strongest, coverage(image.pixelColor(p), ink));
        }
    return strongest >= 0.5;
}

// Pixels of the image that hold a visible amount of `ink`.
inline int countInk(const QImage &image, QColor ink)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (p != QColor(Qt::white) && coverage(p, ink) >= 0.25)
                ++n;
        }
    return n;
}

// Pixels that differ between two pictures of the chart and now hold `ink`.
inline int newInk(const QImage &before, const QImage &after, QColor ink)
{
    int n = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            const QColor p = after.pixelColor(x, y);
            if (p != before.pixelColor(x, y) && coverage(p, ink) >= 0.5)
                ++n;
        }
    return n;
}

} // namespace probe
