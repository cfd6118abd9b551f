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
inline constexpr PaletteIndex kWhite = 15;     // the background: drawing in it erases

QRgb paletteRgb(PaletteIndex index);

} // namespace chart
