// Design geometry is in twips (1/1440 inch); Qt works in logical pixels.
// The conversion happens here, at the toolkit boundary, with the logical DPI
// of the screen the window is on. The settings file keeps twips.
#pragma once

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace twips {

inline constexpr double kPerInch = 1440.0;

inline double logicalDpi(const QWidget *widget = nullptr)
{
    const QScreen *screen = widget ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

inline int toPixels(double twips, double dpi)
{
    // A hand-edited settings file may hold any size; keep it within what a
    // window system can take rather than overflowing the integer.
    const double pixels = twips * dpi / kPerInch;
    constexpr double kLimit = 1 << 24;
    return int(std::lround(std::clamp(std::isfinite(pixels) ? pixels : 0.0, -kLimit, kLimit)));
}

inline double fromPixels(int pixels, double dpi)
{
    return pixels * kPerInch / dpi;
}

// A size in twips as pixels, no larger than `available`: the chart surface
// is allocated at the window's size, and a hand-edited settings file may
// ask for any size.
inline QSize sizeWithin(double width, double height, double dpi, const QSize &available)
{
    return QSize(toPixels(width, dpi), toPixels(height, dpi)).boundedTo(available);
}

// Places a child by its design rectangle in twips.
inline void place(QWidget *child, double left, double top, double width, double height)
{
    const double dpi = logicalDpi(child);
    child->setGeometry(toPixels(left, dpi), toPixels(top, dpi), toPixels(width, dpi),
                       toPixels(height, dpi));
}

} // namespace twips
