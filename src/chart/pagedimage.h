// Images of the chart's size whose pixels live in pages of their own.
//
// The C library keeps a freed block of a few megabytes for the next request
// once a block that size has come and gone (its threshold for asking the
// system moves up), so after a few resizes at a high device pixel ratio the
// old pictures stayed resident. Pixels mapped for each image go back to the
// system the moment the image goes.
#pragma once

#include <QImage>
#include <QSize>

namespace chart {

// A new image of `size` in `format`, its pixels uninitialised (zero pages).
QImage pagedImage(QSize size, QImage::Format format);
// A deep copy of `image` into pages of its own, with its pixel ratio.
QImage pagedCopy(const QImage &image);

} // namespace chart
