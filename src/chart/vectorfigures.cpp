#include "chart/vectorfigures.h"

#include "chart/palette.h"

#include <QPainter>

#include <algorithm>

namespace chart {

namespace {

using Figure = ChartSurface::DrawnFigure;

bool isWhite(PaletteIndex colour)
{
    return (colour & 15) == kWhite;
}

bool sameShape(const Figure &a, const Figure &b)
{
    if (a.kind != b.kind)
        return false;
    switch (a.kind) {
    case Figure::Kind::Polyline:
        return a.points == b.points;
    case Figure::Kind::Ring:
        return a.centre == b.centre && a.radius == b.radius;
    case Figure::Kind::Rect:
        return a.rect == b.rect;
    case Figure::Kind::Clear:
        break;
    }
    return true;
}

// An antialiased edge reaches about half a pixel beyond the pen on either
// side; white drawn that much wider covers the coloured edge it erases, as
// the picture's white covers the pixels its coloured twin touched.
constexpr double kWhiteWidening = 1.0;

} // namespace

void VectorFigures::take(const Figure &figure)
{
    if (figure.kind == Figure::Kind::Clear) {
        figures_.clear();
        return;
    }
    if (isWhite(figure.colour)) {
        std::erase_if(figures_, [&](const Figure &f) {
            return !isWhite(f.colour) && f.width <= figure.width && sameShape(f, figure);
        });
    }
    figures_.push_back(figure);
}

void VectorFigures::paint(QPainter &painter, const QRectF &clip) const
{
    painter.save();
    painter.setClipRect(clip, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Figure &f : figures_) {
        const QColor colour = QColor::fromRgb(paletteRgb(f.colour));
        if (f.kind == Figure::Kind::Rect) {
            painter.fillRect(f.rect, colour);
            continue;
        }
        const double width = f.width + (isWhite(f.colour) ? kWhiteWidening : 0.0);
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        if (f.kind == Figure::Kind::Polyline)
            painter.drawPolyline(f.points);
        else if (f.kind == Figure::Kind::Ring)
            painter.drawEllipse(f.centre, f.radius, f.radius);
    }
    painter.restore();
}

} // namespace chart
