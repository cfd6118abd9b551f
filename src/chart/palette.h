// The 16-colour palette every figure of the chart is drawn with. Colours
// travel through the program as indices (a point's colour is its index
// modulo 16); only the surface turns them into RGB.
#pragma once

#include <QRgb>

#include <cstdint>

using PaletteIndex = std::int16_t;

namespace chart {

inline constexpr PaletteIndex kBlack = 0;
inline constexpr PaletteIndex kGreen = 2;      // impedance grid
inline constexpr PaletteIndex kDarkYellow = 6; // admittance grid
inline constexpr PaletteIndex kLightGrey = 7;
inline constexpr PaletteIndex kWhite = 15; // the background: drawing in it erases

inline constexpr PaletteIndex kDarkGrey = 8;

QRgb paletteRgb(PaletteIndex index);

// The colour of point `index` and its path: its index modulo 16, except
// that white, the erase colour, would make points 15 and 31 invisible and
// cut holes in the grid; they are drawn in dark grey instead.
inline PaletteIndex pointColour(int index)
{
    const int n = ((index % 16) + 16) % 16;
    return n == kWhite ? kDarkGrey : PaletteIndex(n);
}

} // namespace chart
