// Between network elements and the chart's rotations. A stored point made
// by a rotation keeps its code ("SL", "PC", "LW", ...), its label
// ("[+ 10nH]", "[//1.5915pF]", "[50Ω/.25λ]") and its parent; from these
// and the values of the two points the element is read back. The other way,
// an element is given as the code and the texts to type into the element
// window, so that a solver's network is applied as ordinary rotations.
#pragma once

#include "network/element.h"
#include "network/load.h"
#include "network/network.h"
#include "rf/complex.h"

#include <QString>

#include <optional>
#include <span>

namespace network {

// One rotation as the point list stores it. The two values are in the
// plane the code works in: impedances (ohms) for series codes, "SY" and
// lines, admittances (siemens) for parallel codes and "PZ".
struct RotationStep
{
    QString opCode;
    QString label;
    rf::Complex parentValue;
    rf::Complex pointValue;
};

// The element of a step made at `designHz`. R, L and C come from the label,
// which holds them as typed; a reactance, a susceptance and the complex
// elements from the difference of the two values, since their labels hold
// only six characters of each number; a line from its label, its length
// converted as the line window converts it. Nothing for a marker's code
// ("  ", "MK") or a label that does not read as its code's.
std::optional<Element> elementOfStep(const RotationStep &step, double designHz);

// A point's network: the load, then the steps from the load outwards.
// Nothing if any step does not read.
std::optional<Network> networkOfSteps(const Load &load, std::span<const RotationStep> steps,
                                      double designHz, double piValue);

// What to do in the program to add an element: the code of the rotation
// and the texts for its boxes (the value; or the line impedance and the
// length in wavelengths, or the real and imaginary part), each at most ten
// characters, the width the windows keep.
struct RotationEntry
{
    QString opCode;
    QString textA;
    QString textB; // empty for one-value codes
};

// "LW" for a line (of real impedance only, as the line window takes). Nothing
// for a line of complex impedance or an unusable element.
std::optional<RotationEntry> rotationEntry(const Element &element, double designHz);

// The text of at most `width` characters, plain ("0.25" written ".25", as
// the line window writes it) or with the prefix letter that puts the number
// between 1 and 1000 ("39n", "4.7k"), that the program's number reader
// reads back nearest to `value`; where both read back equally well, the
// `preferred` one. Beyond what the prefixes hold in the width, a number
// with an exponent ("7.2934e18").
enum class TextForm { Engineering, Plain };
QString typedText(double value, TextForm preferred = TextForm::Engineering, int width = 10);

} // namespace network
