/*
 * Holds the constant table that tells the rotations apart and the two ways into it. Code that has
 * the enum goes straight to its row by index, while a stored two-character code is searched for by
 * its text and gives the row, whose code field then leads back to the enum. Nothing changes the
 * table at run time, so both lookups can be called in any order. Within a row the plane, sweep and
 * formula have to agree: a capacitor is MinusOneOverOmega in series, where it adds reactance, but
 * OmegaTimes in parallel, where it adds susceptance.
 */
#include "rotation/elements.h"

#include "rotation/scales.h"

namespace rotation {

namespace {

using C = RotationCode;
using W = ElementWindow;
using P = ElementPlane;
using S = ElementScale;
using U = rf::TypedUnit;
using L = LabelForm;
using V = PreviewSweep;
using F = ElementFormula;
// Counts scroll steps, not ohms or siemens: at 0.0001 siemens a step, the PX and SY boxes end at
// 10000 * 0.0001 = 1 S either way.
constexpr int kLin = 10000; // each way from 0
// Upper end for resistor, capacitor and inductor rows alike; the rows that start at 72 rely on it
// being no smaller than that.
constexpr int kE12 = kE12Positions;
// Steps of a thousandth of the wavelength; the LW row, with 0.005 a step, ends at 200 * 0.005 = 1
// wavelength instead.
constexpr int kMetreLength = 10000; // "LM" lengths reach ten wavelengths

} // namespace

// clang-format off
const std::array<RotationElement, 13> kRotationElements{{
    {C::SeriesX, u"SX", u"SerialElement", u"Rotate_SX", u"serial X",
     u"Rotate serial X", W::Single, P::Series, u"Plus serial reactance X", u"Ω",
     U::Ohm, S::Ohms, -kLin, kLin, 0,
     L::SignedPart, u"", u"Ω]", V::X, F::Plain},
    {C::SeriesC, u"SC", u"SerialElement", u"Rotate_SC", u"serial C",
     u"Rotate serial C", W::Single, P::Series, u"Plus serial capacitance C", u"F",
     U::Farad, S::CapacitorE12, 0, kE12, 0,
     L::Typed, u"[+ ", u"F]", V::X, F::MinusOneOverOmega},
    {C::SeriesL, u"SL", u"SerialElement", u"Rotate_SL", u"serial L",
     u"Rotate serial L", W::Single, P::Series, u"Plus serial inductance L", u"H",
     U::Henry, S::CapacitorE12, 0, kE12, 72,
     L::Typed, u"[+ ", u"H]", V::X, F::OmegaTimes},
    {C::SeriesR, u"SR", u"SerialElement", u"Rotate_SR", u"serial R",
     u"Rotate serial R", W::Single, P::Series, u"Plus serial resistance R", u"Ω",
     U::Ohm, S::ResistorE12, 0, kE12, 72,
     L::Typed, u"[+", u"Ω]", V::R, F::Plain},
    {C::ParallelX, u"PX", u"PararelElement", u"Rotate_PX", u"parallel X",
     u"Rotate Parallel X", W::Single, P::Parallel, u"Plus Parallel reactance X", u"S",
     U::Siemens, S::Siemens, -kLin, kLin, 0,
     L::SignedPart, u"", u"S]", V::B, F::Plain},
    {C::ParallelC, u"PC", u"PararelElement", u"Rotare_PC", u"parallel C",
     u"Rotate Parallel C", W::Single, P::Parallel, u"Plus Parallel capacitance C", u"F",
     U::Farad, S::CapacitorE12, 0, kE12, 0,
     L::Typed, u"[//", u"F]", V::B, F::OmegaTimes},
    {C::ParallelL, u"PL", u"PararelElement", u"Rotate_PL", u"parallel L",
     u"Rotate Parallel L", W::Single, P::Parallel, u"Plus Parallel inductance L", u"H",
     U::Henry, S::CapacitorE12, 0, kE12, 0,
     L::Typed, u"[//", u"H]", V::B, F::MinusOneOverOmega},
    {C::ParallelR, u"PR", u"PararelElement", u"Rotate_PR", u"parallel R",
     u"Rotate parallel R", W::Single, P::Parallel, u"Plus Parallel resistance R", u"Ω",
     U::Ohm, S::ResistorE12, 0, kE12, 72,
     L::Typed, u"[//", u"Ω]", V::G, F::Reciprocal},
    {C::ParallelZ, u"PZ", u"ComplexElement", u"Rotate_Z", u"parallel Z",
     u"Rotate parallel Z", W::Pair, P::Parallel, u"Plus Parallel impedance Z", u"Ω",
     U::Ohm, S::Ohms, -kLin, kLin, 0,
     L::Complex, u"[//", u"Ω]", V::Y, F::Plain},
    {C::SeriesY, u"SY", u"ComplexElement", u"Rotate_Y", u"serial Y",
     u"Rotate serial Y", W::Pair, P::Series, u"Plus Serial admittance Y", u"S",
     U::Siemens, S::Siemens, -kLin, kLin, 0,
     L::Complex, u"[", u"S]", V::Z, F::Plain},
    {C::LineMetres, u"LM", u"Rotate_Line", u"Rotate_Line_M", u"physical length [m]",
     u"Rotate poat extention", W::Line, P::Line, u"Port extention with line", u"m",
     U::Metre, S::Metres, 0, kMetreLength, 0,
     L::Line, u"[", u"m]", V::Line, F::Plain},
    {C::LineWavelengths, u"LW", u"Rotate_Line", u"Rotate_Line_W", u"electrical length [λ]",
     u"Rotate poat extention", W::Line, P::Line, u"Port extention with line", u"λ",
     U::Wavelength, S::Wavelengths, 0, 200, 0,
     L::Line, u"[", u"λ]", V::Line, F::Plain},
    {C::LineDegrees, u"LP", u"Rotate_Line", u"Rotate_Line_P", u"phase value [deg]",
     u"Rotate poat extention", W::Line, P::Line, u"Port extention with line", u"deg",
     U::Degree, S::Degrees, -180, 180, 0,
     L::Line, u"[", u"deg]", V::Line, F::Plain},
}};
// clang-format on

const RotationElement &rotationElement(RotationCode code)
{
    // The enum value is the index, unchecked, so rows and enumerators must stay in the same order:
    // ParallelC is 5 and has to be the sixth row. A value outside the enum would read past the
    // array.
    return kRotationElements[std::size_t(code)];
}

// The pointer refers into the table itself, so it stays valid and must not be deleted.
const RotationElement *findRotationElement(QStringView opCode)
{
    // Compares text, not position, so this lookup would survive a reordering of the rows. The
    // codes are all different, hence the first match is the only one.
    for (const RotationElement &element : kRotationElements) {
        if (opCode == QStringView(element.opCode))
            return &element;
    }
    // An ordinary result that callers must test for; the comparison is exact, so "sx" ends here
    // too.
    return nullptr;
}

} // namespace rotation
