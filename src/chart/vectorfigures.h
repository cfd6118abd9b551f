// The chart's figures as the surface reports them, kept to be drawn again as
// vectors (an SVG drawing of the picture). A clear drops what came before;
// a white figure over the very figure it erases drops that figure, and is
// itself kept in order, as white, for what else it covers in the picture.
#pragma once

#include "chart/chartsurface.h"

#include <vector>

class QPainter;

namespace chart {

class VectorFigures
{
public:
    void take(const ChartSurface::DrawnFigure &figure);
    // Draws the figures in order over `clip` (logical pixels, the picture's area).
    void paint(QPainter &painter, const QRectF &clip) const;
    const std::vector<ChartSurface::DrawnFigure> &figures() const { return figures_; }

private:
    std::vector<ChartSurface::DrawnFigure> figures_;
};

} // namespace chart
