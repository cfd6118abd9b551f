// The thirteen rotations: one enum, and one row per element of everything
// that differs between them, from which the Rotate menu, the element
// windows, the labels and the replay read. The two-character codes are what
// points and the rotation state store and what the labels are known by;
// they turn into a row where they are read.
#pragma once

#include "rf/typedvalue.h"

#include <QStringView>

#include <array>
#include <cstdint>

namespace rotation {

enum class RotationCode : std::int8_t {
    SeriesX,
    SeriesC,
    SeriesL,
    SeriesR,
    ParallelX,
    ParallelC,
    ParallelL,
    ParallelR,
    ParallelZ,
    SeriesY,
    LineMetres,
    LineWavelengths,
    LineDegrees,
};

// SetRotate, SetRotate2 or SetRotate3.
enum class ElementWindow : std::int8_t { Single, Pair, Line };

// Where the element works and how its path is replayed: series elements and
// the series admittance in the impedance plane along a straight segment,
// parallel ones and the parallel impedance in the admittance plane, line
// sections along the arc worked out again from the label.
enum class ElementPlane : std::int8_t { Series, Parallel, Line };

// The value of one scroll position of a box: linear steps of a tenth of Zo's
// real part (ohms), of 0.0001 (siemens), of a thousandth of the wavelength
// (metres), of 0.005 wavelengths or of one degree; or the E12 values of the
// capacitors and inductors or of the resistors.
enum class ElementScale : std::int8_t {
    Ohms,
    Siemens,
    Metres,
    Wavelengths,
    Degrees,
    CapacitorE12,
    ResistorE12,
};

// How the label names the element: the value as typed between a head and a
// tail ("[+47Ω]"); the signed part of a reactance or susceptance
// (" [-j25Ω]"); a complex value ("[//20-j30Ω]"); a line's impedance and
// length ("[50Ω/.25λ]").
enum class LabelForm : std::int8_t { Typed, SignedPart, Complex, Line };

// The preview's locus: along constant resistance (X), constant reactance
// (R), constant conductance (B), constant susceptance (G), a straight
// segment of the admittance (Y) or impedance (Z) plane, or a line section.
enum class PreviewSweep : std::int8_t { X, R, B, G, Y, Z, Line };

// What a single element's value adds to the start: the value itself, its
// reactance or susceptance omega v (inductor; capacitor's susceptance),
// -1 / (omega v) (capacitor; inductor's susceptance), or 1 / v (a parallel
// resistor's conductance).
enum class ElementFormula : std::int8_t { Plain, OmegaTimes, MinusOneOverOmega, Reciprocal };

struct RotationElement
{
    RotationCode code;
    const char16_t *opCode;   // as points and the rotation state store it
    const char16_t *menu;     // the Rotate menu's submenu it is in
    const char16_t *itemName; // its item there
    const char16_t *caption;  // and the item's caption
    const char16_t *title;    // the element window's title
    ElementWindow window;
    ElementPlane plane;
    const char16_t *symbol; // the window's SimbolSP caption
    const char16_t *unit;   // the window's Unit caption
    // The unit a typed value may carry, and the scroll scale, of the value
    // box (Single), of both boxes (Pair) or of the length box (Line).
    rf::TypedUnit typedUnit;
    ElementScale scale;
    int barMinimum, barMaximum, barStart;
    LabelForm label;
    const char16_t *labelHead;
    const char16_t *labelTail;
    PreviewSweep sweep;
    ElementFormula formula;
};

// In the order of the Rotate menu, and of RotationCode.
extern const std::array<RotationElement, 13> kRotationElements;

const RotationElement &rotationElement(RotationCode code);
// The row of a stored code; nullptr for a text that is no rotation's (two
// blanks, "MK", anything else).
const RotationElement *findRotationElement(QStringView opCode);

} // namespace rotation
