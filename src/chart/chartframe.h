// The coordinate frame of the chart: user units are the plane of the
// reflection coefficient (x = Re, y = Im, y grows upward), the client area is
// measured in whatever unit the caller fits it with (logical pixels for the
// surface and the widget, twips in the window's own bookkeeping). Kept apart
// from the painting code so the mapping can be checked on its own.
#pragma once

#include <QPointF>
#include <QSizeF>

struct ChartFrame
{
    // User frame: the edges of the client area in reflection-coefficient
    // units. The height is the distance from top to bottom (y runs down the
    // screen as user y decreases).
    float left = -1.05f;
    float top = 1.05f;
    float width = 0.0f;
    float height = 0.0f; // 0 until fitted: the frame is undefined
    QSizeF pixelSize;    // client size the frame is fitted to

    // Top 1.05, left -1.05, height 2.1 and a width that keeps one unit the
    // same length on both axes. The ratio is taken in 32-bit float. A client
    // area without height gives an invalid frame.
    static ChartFrame fit(QSizeF clientSize);

    QPointF toPixel(QPointF user) const;
    QPointF toUser(QPointF pixel) const;
    // Client units per user unit (the same on both axes).
    double scale() const;
    bool valid() const { return height > 0.0f && pixelSize.height() > 0.0; }
};

inline ChartFrame ChartFrame::fit(QSizeF clientSize)
{
    ChartFrame frame;
    if (!(clientSize.height() > 0.0) || !(clientSize.width() >= 0.0))
        return frame;
    frame.height = 2.1f;
    frame.width = 2.1f * (float(clientSize.width()) / float(clientSize.height()));
    frame.pixelSize = clientSize;
    return frame;
}

// One scale from the height serves both axes, so circles stay round and a
// client without width still maps without dividing by zero.
inline double ChartFrame::scale() const
{
    return valid() ? pixelSize.height() / double(height) : 0.0;
}

inline QPointF ChartFrame::toPixel(QPointF user) const
{
    const double s = scale();
    return {(user.x() - double(left)) * s, (double(top) - user.y()) * s};
}

inline QPointF ChartFrame::toUser(QPointF pixel) const
{
    const double s = scale();
    if (s == 0.0)
        return {double(left), double(top)};
    return {double(left) + pixel.x() / s, double(top) - pixel.y() / s};
}
