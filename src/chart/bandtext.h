// A text of a full redraw, drawn band by band like the other figures so
// that the figures around it stay on threads (the bands it reaches on the
// calling thread, bands.cpp). Each band paints the text
// through QPainter over its own rows only, with the transform the whole
// picture would have, so the text's pixels are the ones one painter over
// the whole picture gives.
#pragma once

#include "chart/raster.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>

namespace chart {

struct BandText
{
    QString text;
    // The font by the program's name and size: each band makes its own, as
    // a font shared between threads would be resolved by all of them.
    QString fontName;
    double fontSize = 0.0;
    QColor ink;
    QPointF baseline; // logical pixels
};

// Draws the text into the band's rows of a picture of this format and
// device pixel ratio.
void drawBandText(const raster::Canvas &band, QImage::Format format, qreal devicePixelRatio,
                  const BandText &text);

} // namespace chart
