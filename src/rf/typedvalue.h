// Reading what a user types into a value box, and writing a value back in
// the short form the program stores. A typed text is read completely or not
// at all: a number, perhaps a prefix letter, perhaps the box's unit, and
// nothing else. Texts the program reads back itself (line labels, the
// settings file) keep their own, looser reader (parseEngineering).
#pragma once

#include <QString>

#include <optional>

namespace rf {

// The unit a box may carry after its number and prefix letter.
enum class TypedUnit {
    None,
    Ohm,        // Ω, ohm, ohms (any case)
    Siemens,    // S or s
    Henry,      // H or h
    Farad,      // F; f only after a prefix, since alone it would be femto
    Hertz,      // Hz (any case)
    Degree,     // deg (any case) or °
    Wavelength, // λ
    Metre,      // m, only after a prefix: "5m" is 5 milli, as everywhere
};

// The value of a typed text, or nothing when the text is not one number.
// Accepted: blanks around the text and between number, prefix and unit; a
// sign; digits with at most one decimal point; an exponent (E or e, with
// digits); then one prefix letter as parseEngineering reads them (p P n N
// u U m k K M G g, and µ for micro), then the unit. The resistor code puts
// the prefix letter (or R in an ohm box) where the point would be: 2k2,
// 4R7, R47, 47R, 1M5, 4n7. A blank text reads as 0. Refused: a decimal
// comma, a second point or sign, a lone prefix, a unit of another box, any
// other character, and values beyond the range of a double.
std::optional<double> readTypedValue(const QString &text, TypedUnit unit = TypedUnit::None);

// The value as parseEngineering reads it back, in at most `width`
// characters: the number scaled by a prefix letter into 1 to 1000 (or in
// exponent form beyond pico and giga) with the fewest digits that read back
// exactly; when no such text fits, the closest that does.
QString valueText(double value, int width);

// What to keep of a typed value: the typed text itself, blanks removed,
// when the stored grammar (a number and at most a prefix letter) reads it
// as `value` within `width` characters; else valueText(value, width).
QString keptValueText(const QString &typed, double value, int width);

} // namespace rf
