// Putting the chart's picture on a paint device as a copy of its pixels.
#pragma once

class QImage;
class QPainter;

namespace chart {

// Draws `picture` (opaque: every alpha byte 255, as the surface keeps it)
// with its top left corner at the painter's origin, clipped as the painter
// is: as a copy of its rows, never a blend. Where the rows can be copied
// straight, up to `threads` threads share them (those that drew the
// picture, whose caches hold its rows), as many as the bytes are worth.
void presentPicture(QPainter &painter, const QImage &picture, int threads = 1);

} // namespace chart
