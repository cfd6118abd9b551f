// Reading and writing numbers in engineering notation: a trailing SI prefix
// letter (p n u m k M G) scales the value. The writer keeps at most six
// characters of the number, cut and not rounded, then the prefix letter or
// one blank. Number texts never depend on the user's locale.
#pragma once

#include "rf/complex.h"

#include <QString>

#include <charconv>
#include <string>

namespace rf {

QString removeBlanks(const QString &text);
// The factor of a prefix letter as the reader takes it (p P n N u U m k K M
// G g); 0 for any other character. "m" is milli and "M" mega.
double prefixFactor(QChar c);
double leadingNumber(const QString &text);
double parseEngineering(const QString &text);
// Whether parseEngineering reads all of the text (blanks aside): a number
// and at most a prefix letter, with nothing dropped or ignored.
bool isWholeNumber(const QString &text);
// At most six characters of number, cut, then the prefix letter or a blank.
// Noise below ten significant digits is rounded away before the cut; where
// the cut would misstate the magnitude (beyond giga, below pico) the number
// is written in a short exponent form that re-reads close to the value.
QString formatEngineering(double value);

// `value` as std::to_chars writes it in `format` to `precision`, less the
// zeros that end its fraction (and the point, when nothing is left of it):
// 2.50 -> "2.5", 1.500e+07 -> "1.5e+07". Empty where it does not fit 400
// characters.
std::string trimmedChars(double value, std::chars_format format, int precision);
// The same in the scientific form, its exponent written short after
// `letter`: no plus sign, no leading zeros ("1.5E-15", "7.2934e18").
std::string shortExponentChars(double value, int precision, char letter);

// The general decimal form of a number: at most `significantDigits`
// significant digits, no trailing zeros, no decimal point for whole values,
// exponent form ("5E+22") from 1E+15 in magnitude. No sign blank in front.
// With leadingZero false, magnitudes below 1 are written without the 0
// before the point (".5").
QString generalNumberText(double value, int significantDigits = 15, bool leadingZero = true);

struct ComplexParts
{
    QString sign; // "-j" when the imaginary part is below 0, "+j" otherwise
    QString real; // formatEngineering of the real part
    QString imag; // formatEngineering of the magnitude of the imaginary part
};

ComplexParts formatComplexParts(Complex z);

} // namespace rf
