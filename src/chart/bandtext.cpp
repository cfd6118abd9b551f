#include "chart/bandtext.h"

#include "kernel/fonts.h"

#include <QPainter>

namespace chart {

void drawBandText(const raster::Canvas &band, QImage::Format format, qreal devicePixelRatio,
                  const BandText &text)
{
    if (band.rowEnd <= band.rowBegin)
        return;
    // The band's own QImage over the picture's rows from the top to its
    // last: the painter's transform is the picture's, and no row of a later
    // band can be reached. Rows above the band are clipped away in device
    // pixels, where the cut is exact at any pixel ratio.
    QImage rows(band.bits, band.width, band.rowEnd, band.stride, format);
    rows.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&rows);
    if (band.rowBegin > 0) {
        const QTransform logical = painter.transform();
        painter.setTransform(QTransform::fromScale(1.0 / devicePixelRatio, 1.0 / devicePixelRatio));
        painter.setClipRect(QRect(0, band.rowBegin, band.width, band.rowEnd - band.rowBegin));
        painter.setTransform(logical);
    }
    painter.setPen(text.ink);
    painter.setFont(programFont(text.fontName, text.fontSize));
    painter.drawText(text.baseline, text.text);
    painter.end();
    raster::settleVectorState();
}

} // namespace chart
