// Putting the chart's picture on a paint device as a copy of its pixels.
#pragma once

class QImage;
class QPainter;

namespace chart {

// Draws `picture` (opaque: every alpha byte 255, as the surface keeps it)
// with its top left corner at the painter's origin, clipped as the painter
// is. It goes as an opaque image, so the painter copies rows instead of
// blending pixel by pixel.
void presentPicture(QPainter &painter, const QImage &picture);

} // namespace chart
