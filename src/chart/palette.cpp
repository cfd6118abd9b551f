// The standard 16-colour palette: 1..6 half-intensity primaries and mixes,
// 7 light grey, 8 dark grey, 9..15 full-intensity, 0 black and 15 white.
#include "chart/palette.h"

namespace chart {

QRgb paletteRgb(PaletteIndex index)
{
    // Colour codes come from point indices modulo 16 and from fixed
    // constants; any other value (a stray code) wraps into the palette
    // rather than failing, as the low four bits of a colour code would.
    if (index == kTraceColour)
        return qRgb(255, 128, 0);
    const int n = index & 15;
    if (n == 7)
        return qRgb(192, 192, 192);
    if (n == 8)
        return qRgb(128, 128, 128);
    const int level = n < 8 ? 128 : 255;
    const int bits = n < 8 ? n : n - 8;
    return qRgb(bits & 4 ? level : 0, bits & 2 ? level : 0, bits & 1 ? level : 0);
}

} // namespace chart
