// The locus engine the three element windows share: the preview of a
// rotation's locus from its start to the end a Set computed, the white
// erase of the preview shown before, and the commit of its end as a new
// point labelled with the element. Each step takes what it works on as
// arguments and gives the new preview back; the window keeps it, and
// keepPreview writes it into the state's rotation cells.
//
// Series elements, the series admittance and line sections work in the
// impedance plane (ohms); parallel elements and the parallel impedance in
// the admittance plane (siemens).
#pragma once

#include "chart/palette.h"
#include "rf/complex.h"
#include "rotation/elements.h"

#include <QString>

#include <optional>

class ChartSurface;
struct AppState;

namespace rotation {

// A preview on the chart: the sweep its locus was drawn with, where it
// starts and ends in the element's plane, and for a line section the line
// (real part its impedance, imaginary part its length in metres). One whose
// end is its start shows no locus.
struct Preview
{
    PreviewSweep sweep = PreviewSweep::X;
    rf::Complex start;
    rf::Complex end;
    rf::Complex line;
    friend bool operator==(const Preview &, const Preview &) = default;
};

bool isAdmittancePlane(const QString &opCode); // "PX" "PC" "PL" "PR" "PZ"
bool isLineCode(const QString &opCode);        // "LM" "LW" "LP"

// The preview before the first Set: none, at point `startIndex` read in
// the element's plane; a line's is Zo's real part, of length 0.
Preview startPreview(const AppState &state, const RotationElement &element, int startIndex);

// Writes a preview into the rotation cells: cell 0 its start, cell 1 its
// end, and for a line cell 2 the line.
void keepPreview(AppState &state, const Preview &preview);

// Whether an end value may be previewed and committed: finite, and finite
// again when stored as a point and read back. Element windows refuse (with
// a beep) what fails this before they call a preview.
bool usableEnd(const AppState &state, rf::Complex end, bool admittancePlane);

// The colour of the point the rotation will add (its index is lastPoint + 1),
// also when it starts from an earlier point.
PaletteIndex previewColour(const AppState &state);

// Each preview erases `shown`, draws the locus from its start to the new
// end in the preview colour and marks the end with a black dot, and gives
// the new preview. Nothing is drawn for an end value that is not usable;
// the preview then gives nothing.
std::optional<Preview> previewSeriesX(ChartSurface &surface, const AppState &state,
                                      const Preview &shown, double x);
std::optional<Preview> previewSeriesR(ChartSurface &surface, const AppState &state,
                                      const Preview &shown, double r);
std::optional<Preview> previewParallelB(ChartSurface &surface, const AppState &state,
                                        const Preview &shown, double b);
std::optional<Preview> previewParallelG(ChartSurface &surface, const AppState &state,
                                        const Preview &shown, double g);
std::optional<Preview> previewToY(ChartSurface &surface, const AppState &state,
                                  const Preview &shown, rf::Complex y);
std::optional<Preview> previewToZ(ChartSurface &surface, const AppState &state,
                                  const Preview &shown, rf::Complex z);
// The line window's preview: `lengthMetres` of line from the start. Gives
// nothing, drawing nothing, when the line or its end is not usable.
std::optional<Preview> previewLine(ChartSurface &surface, const AppState &state,
                                   const Preview &shown, rf::Complex lineImpedance,
                                   double lengthMetres);

// Draws the preview again in white, with a white dot at its end; nothing
// for one that shows no locus.
void erasePreview(ChartSurface &surface, const AppState &state, const Preview &shown);

// The label of an element as typed ("[+47Ω]", "[+ 10nH]", " [-j25 Ω]",
// "[//10pF]", "[50Ω/0.25λ]", ...) from its code and value texts; empty for
// a code that is no rotation's.
QString rotationLabel(const QString &opCode, const QString &valueTextA, const QString &valueTextB);

// Adds the preview's end as a point with `label` and `opCode`, its parent
// the active point, and draws it with its number and label.
void commitPreview(ChartSurface &surface, AppState &state, const Preview &shown,
                   const QString &label, const QString &opCode);

} // namespace rotation
