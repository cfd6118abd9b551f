// The locus engine the three element windows share. It keeps the start value
// (cell 0) and the end value of the current preview (cell 1) of the rotation
// under way, draws the locus the growing element traces, wipes a preview out
// by drawing it again in white, and commits the end value as a new point
// labelled with the element.
//
// Series elements, the series admittance and line sections work in the
// impedance plane (ohms); parallel elements and the parallel impedance in
// the admittance plane (siemens). Cell 2 describes a line preview: real part
// the line impedance, imaginary part its length in metres.
#pragma once

#include "chart/palette.h"
#include "rf/complex.h"

#include <QString>

class ChartSurface;
struct AppState;

namespace rotation {

bool isAdmittancePlane(const QString &opCode); // "PX" "PC" "PL" "PR" "PZ"
bool isLineCode(const QString &opCode);        // "LM" "LW" "LP"

// Cell 0 := the start point (rotationState.startIndex) as an impedance or an
// admittance; cell 1 := cell 0. The line capture also sets cell 2 to the
// real part of Zo and length 0.
void captureStartZ(AppState &state);
void captureStartY(AppState &state);
void captureStartLine(AppState &state);

// Whether an end value may be previewed and committed: finite, and finite
// again when stored as a point and read back. Element windows refuse (with
// a beep) what fails this before they call a preview.
bool usableEnd(const AppState &state, rf::Complex end, bool admittancePlane);

// The colour of the point the rotation will add (its index is lastPoint + 1),
// also when it starts from an earlier point.
PaletteIndex previewColour(const AppState &state);

// Each preview erases the previous one of its plane, draws the locus from
// cell 0 to the new end value in the preview colour, stores the end value in
// cell 1 and marks it with a black dot. Nothing is drawn or stored for an end
// value that is not usable; the preview then returns false.
bool previewSeriesX(ChartSurface &surface, AppState &state, double x);
bool previewSeriesR(ChartSurface &surface, AppState &state, double r);
bool previewParallelB(ChartSurface &surface, AppState &state, double b);
bool previewParallelG(ChartSurface &surface, AppState &state, double g);
bool previewToY(ChartSurface &surface, AppState &state, double g, double b);
bool previewToZ(ChartSurface &surface, AppState &state, double r, double x);

// The line window's preview: erases the previous line preview, draws the
// locus along `lengthMetres` of line from cell 0 in the preview colour and
// stores the end in cell 1 and the line in cell 2. Returns false, drawing
// nothing, when the line or its end is not usable.
bool previewLine(ChartSurface &surface, AppState &state, rf::Complex lineImpedance,
                 double lengthMetres);

// Draw the current preview (cell 0 to cell 1) again in white, with a white
// dot at its end; nothing when cell 1 equals cell 0.
void erasePreviewZ(ChartSurface &surface, const AppState &state);
void erasePreviewY(ChartSurface &surface, const AppState &state);
void erasePreviewLine(ChartSurface &surface, const AppState &state);

// Adds cell 1 as a point with `label` and the rotation's code, its parent
// the start point, and draws it with its number and label.
void commitZ(ChartSurface &surface, AppState &state, const QString &label);
void commitY(ChartSurface &surface, AppState &state, const QString &label);

// The label of the element as typed, from rotationState's code and value
// texts ("[+47Ω]", "[+ 10nH]", " [-j25 Ω]", "[//10pF]", "[50Ω/0.25λ]", ...).
QString rotationLabel(const AppState &state);
// commitZ or commitY, by the code's plane, with rotationLabel.
void commitRotation(ChartSurface &surface, AppState &state);

} // namespace rotation
