// Pixel probes for chart images: where a user point lands in the image and
// how strongly a palette colour covers the pixels around it.
#pragma once

#include "chart/chartsurface.h"
#include "chart/palette.h"
#include "support/imageprobe.h"

#include <QImage>
#include <QPoint>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace testing_chart {

// The device pixel under a user point.
inline QPoint devicePixel(const ChartSurface &surface, QPointF user)
{
    const QPointF logical = surface.frame().toPixel(user);
    const qreal dpr = surface.image().devicePixelRatio();
    return QPoint(int(std::floor(logical.x() * dpr)), int(std::floor(logical.y() * dpr)));
}

// How much of `colour` over white a pixel shows (0 white, 1 the full colour);
// -1 when the pixel is not a blend of that colour over white.
inline double coverage(QRgb pixel, PaletteIndex colour)
{
    return probe::coverage(pixel, chart::paletteRgb(colour), 4);
}

// The strongest coverage of `colour` within `radius` device pixels of a
// user point: a figure passing there shows at least about one half.
inline double coverageNear(const ChartSurface &surface, QPointF user, PaletteIndex colour,
                           int radius = 1)
{
    const QImage &image = surface.image();
    const QPoint centre = devicePixel(surface, user);
    double best = -1.0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p = centre + QPoint(dx, dy);
            if (image.valid(p))
                best = std::max(best, coverage(image.pixel(p), colour));
        }
    return best;
}

inline int countPixels(const QImage &image, bool (*test)(QRgb))
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            n += test(line[x]) ? 1 : 0;
    }
    return n;
}

inline int nonWhitePixels(const QImage &image)
{
    return countPixels(image, [](QRgb p) { return (p & 0xffffff) != 0xffffff; });
}

} // namespace testing_chart
