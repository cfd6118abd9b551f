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

// How much of `ink` a pixel holds, 0 (white) to 1, or -1 when the pixel is
// not a blend of that ink with white.
inline double coverage(QColor pixel, QColor ink)
{
    const int spread = std::max({255 - ink.red(), 255 - ink.green(), 255 - ink.blue()});
    if (spread == 0)
        return -1;
    const int drop = std::max({255 - pixel.red(), 255 - pixel.green(), 255 - pixel.blue()});
    const double a = double(drop) / spread;
    auto matches = [a](int got, int channel) { return std::abs(got - (255 - a * (255 - channel))) < 20; };
    if (!matches(pixel.red(), ink.red()) || !matches(pixel.green(), ink.green()) ||
        !matches(pixel.blue(), ink.blue()))
        return -1;
    return a;
}

// Whether the figure near chart point (x, y) is drawn in `ink`: the most
// covered pixel of a 7 x 7 neighbourhood must be a strong blend of it.
inline bool inkNear(const ChartSurface &surface, double x, double y, QColor ink)
{
    const QImage &image = surface.image();
    const QPoint c = (surface.frame().toPixel(QPointF(x, y)) * image.devicePixelRatio()).toPoint();
    QColor darkest = Qt::white;
    auto weight = [](QColor p) { return p.red() + p.green() + p.blue(); };
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            const QPoint p = c + QPoint(dx, dy);
            if (image.rect().contains(p) && weight(image.pixelColor(p)) < weight(darkest))
                darkest = image.pixelColor(p);
        }
    return coverage(darkest, ink) >= 0.5;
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
