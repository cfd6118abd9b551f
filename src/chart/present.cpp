#include "chart/present.h"

#include <QImage>
#include <QPainter>

namespace chart {

void presentPicture(QPainter &painter, const QImage &picture)
{
    if (picture.isNull())
        return;
    // The same memory read as RGB32: to the raster engine an image without
    // alpha over a device of its layout is a row copy, which it is.
    QImage opaque(picture.constBits(), picture.width(), picture.height(), picture.bytesPerLine(),
                  QImage::Format_RGB32);
    opaque.setDevicePixelRatio(picture.devicePixelRatio());
    const QPainter::CompositionMode mode = painter.compositionMode();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(0, 0), opaque);
    painter.setCompositionMode(mode);
}

} // namespace chart
