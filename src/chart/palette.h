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
inline constexpr PaletteIndex kSwrCursorColour = 11; // cyan
inline constexpr PaletteIndex kQLineColour = 13;     // magenta
// Past the 16: a measured trace, in a colour that no point, grid, curve or
// cursor uses, so it reads as data and not as a path.
inline constexpr PaletteIndex kTraceColour = 16; // orange

QRgb paletteRgb(PaletteIndex index);

// The colour of point `index` and its path: its index modulo 16, except
// for the colours the chart draws with. In those a point or a path along a
// grid line, a constant curve or a cursor would not show, and white would
// erase; they are drawn in a substitute instead, the same on every chart
// type so a point keeps its colour when the type changes. The substitutes
// differ from each other and from the colours of the neighbouring indices.
inline PaletteIndex pointColour(int index)
{
    constexpr PaletteIndex kColours[16] = {
        0,  1,
        12, // not 2, the impedance grid's green: red
        3,  4, 5,
        9, // not 6, the admittance grid's dark yellow: blue
        4, // not 7, the constant curves' light grey: dark red
        8,  9, 10,
        5, // not 11, the SWR cursors' cyan: purple
        12,
        1, // not 13, the Q lines' magenta: dark blue
        14,
        8, // not 15, white: dark grey
    };
    return kColours[((index % 16) + 16) % 16];
}

} // namespace chart
