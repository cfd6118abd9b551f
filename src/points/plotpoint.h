// Drawing a point on the chart: its dot and, depending on the colour code,
// its number and label beside it.
#pragma once

#include "chart/palette.h"
#include "rf/complex.h"

#include <cstdint>

class ChartSurface;
struct AppState;

namespace points {

// The text beside a point's dot.
enum class PointText : std::int8_t {
    None,
    NextNumber,     // lastPoint + 1: the index the point is about to get
    NumberAndLabel, // lastPoint and its label: the point just stored
};

// How plotPoint draws a point: the dot's colour and the text beside it.
struct PlotStyle
{
    PaletteIndex colour = chart::kBlack;
    PointText text = PointText::None;

    constexpr PlotStyle(PaletteIndex dot, PointText beside) : colour(dot), text(beside) {}
    // The design's colour code, which packs both into one number: 0..99 the
    // colour with the next number, 100..199 the colour alone, 200..299 the
    // colour with the last number and its label; anything else a black dot.
    constexpr PlotStyle(int code)
    {
        if (code >= 0 && code <= 99)
            *this = {PaletteIndex(code), PointText::NextNumber};
        else if (code >= 100 && code <= 199)
            *this = {PaletteIndex(code - 100), PointText::None};
        else if (code >= 200 && code <= 299)
            *this = {PaletteIndex(code - 200), PointText::NumberAndLabel};
    }
};

void plotPoint(ChartSurface &surface, const AppState &state, rf::Complex impedance,
               PlotStyle style);

// Prints " n " (and with withLabel the stored label of point `index`) with
// its top left corner 0.1 units above gammaPoint, in the small label font.
void printPointNumber(ChartSurface &surface, const AppState &state, rf::Complex gammaPoint,
                      int index, bool withLabel);

} // namespace points
