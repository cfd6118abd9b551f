// Engineering notation: the one reader of typed numbers and the one writer of
// shown numbers. Digits are converted with std::from_chars / std::to_chars so
// that no text depends on the user's locale.
#include "rf/engineering.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

using namespace Qt::StringLiterals;

namespace rf {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

// Exact comparison: "m" is milli and "M" is mega.
double prefixFactor(QChar c)
{
    switch (c.unicode()) {
    case u'p':
    case u'P':
        return 1e-12;
    case u'n':
    case u'N':
        return 1e-9;
    case u'u':
    case u'U':
        return 1e-6;
    case u'm':
        return 1e-3;
    case u'k':
    case u'K':
        return 1e3;
    case u'M':
        return 1e6;
    case u'G':
    case u'g':
        return 1e9;
    default:
        return 0.0;
    }
}

namespace {

constexpr long long kExponentBound = 1'000'000'000'000'000'000;

// from_chars leaves the value untouched when it is out of range. The decimal
// order of the leading significant digit tells an overflow from an underflow.
double outOfRangeValue(const std::string &number)
{
    const bool negative = !number.empty() && number.front() == '-';
    long long order = 0;
    long long digitsBeforePoint = 0;
    long long firstSignificant = -1; // index among all mantissa digits
    long long digitIndex = 0;
    bool afterPoint = false;
    std::size_t i = 0;
    for (; i < number.size(); ++i) {
        const char c = number[i];
        if (c == '.') {
            afterPoint = true;
        } else if (c >= '0' && c <= '9') {
            if (firstSignificant < 0 && c != '0')
                firstSignificant = digitIndex;
            if (!afterPoint)
                ++digitsBeforePoint;
            ++digitIndex;
        } else if (c == 'e' || c == 'E') {
            break;
        }
    }
    if (i < number.size()) {
        const char *first = number.data() + i + 1;
        if (*first == '+')
            ++first;
        long long exponent = 0;
        const auto read = std::from_chars(first, number.data() + number.size(), exponent);
        // An exponent too long for long long: its sign alone decides.
        if (read.ec != std::errc())
            exponent = *first == '-' ? -kExponentBound : kExponentBound;
        // Held far beyond any digit count a text can have, so that adding
        // the digit counts cannot overflow and the sign of the order stays.
        order = std::clamp(exponent, -kExponentBound, kExponentBound);
    }
    order += digitsBeforePoint - 1 - std::max(firstSignificant, 0LL);
    const double magnitude = order >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -magnitude : magnitude;
}

} // namespace

QString removeBlanks(const QString &text)
{
    QString result = text;
    result.remove(u' ');
    return result;
}

namespace {

// The longest leading part of the text that forms a decimal number, as
// from_chars takes it (no "+"), and where it ends in the text. An empty
// number when the text does not begin with one.
std::string scanNumber(const QString &text, qsizetype *end)
{
    std::string number;
    qsizetype i = 0;
    const qsizetype size = text.size();
    if (i < size && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            number += '-';
        ++i;
    }
    bool mantissaDigits = false;
    bool point = false;
    for (; i < size; ++i) {
        const QChar c = text[i];
        if (isAsciiDigit(c)) {
            mantissaDigits = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
        number += char(c.unicode());
    }
    if (!mantissaDigits) {
        *end = 0;
        return {};
    }

    // The exponent counts only with at least one digit: "1e" reads as 1.
    if (i < size && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < size && (text[j] == u'+' || text[j] == u'-'))
            exponent += char(text[j++].unicode());
        const qsizetype firstDigit = j;
        while (j < size && isAsciiDigit(text[j]))
            exponent += char(text[j++].unicode());
        if (j > firstDigit) {
            number += exponent;
            i = j;
        }
    }
    *end = i;
    return number;
}

} // namespace

double leadingNumber(const QString &text)
{
    qsizetype end = 0;
    const std::string number = scanNumber(text, &end);
    if (number.empty())
        return 0.0;
    double value = 0.0;
    const auto read = std::from_chars(number.data(), number.data() + number.size(), value);
    if (read.ec == std::errc::result_out_of_range)
        return outOfRangeValue(number);
    return value;
}

bool isWholeNumber(const QString &text)
{
    QString s = removeBlanks(text);
    if (!s.isEmpty() && prefixFactor(s.back()) != 0.0)
        s.chop(1);
    qsizetype end = 0;
    scanNumber(s, &end);
    return end > 0 && end == s.size();
}

double parseEngineering(const QString &text)
{
    QString s = removeBlanks(text);
    if (s.isEmpty())
        s = u"0"_s;
    const QChar last = s.back();
    if (const double factor = prefixFactor(last); factor != 0.0)
        return leadingNumber(s.chopped(1)) * factor;
    if (isAsciiDigit(last))
        return leadingNumber(s);
    // Any other last character is a unit sign and is dropped.
    return leadingNumber(s.chopped(1));
}

QString generalNumberText(double value, int significantDigits, bool leadingZero)
{
    if (std::isnan(value))
        return u"NaN"_s;
    if (std::isinf(value))
        return value > 0 ? u"Inf"_s : u"-Inf"_s;
    if (value == 0.0)
        value = 0.0; // no "-0"

    // A double carries no more than 17 significant digits.
    const int digits = std::clamp(significantDigits, 1, 17);
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    text.replace(u'e', u'E');
    if (!leadingZero) {
        if (text.startsWith(u"0."))
            text.remove(0, 1);
        else if (text.startsWith(u"-0."))
            text.remove(1, 1);
    }
    return text;
}

namespace {

constexpr char16_t kLetters[] = u"pnum kMG";

// A stored point is read back through the reflection coefficient, which
// leaves noise in the last bits; cutting that into digits would list a
// typed 10 as 9.9999. The noise grows with the mismatch to Zo (about 1e-12
// of the value at 1 Mohm on 50 ohms); ten significant digits are clear of
// it and still far more than the six characters show.
double withoutNoise(double value)
{
    char buffer[32];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 9);
    double rounded = value;
    // Rounding the largest doubles up leaves the range: keep those as they are.
    const auto read = std::from_chars(buffer, written.ptr, rounded);
    return read.ec == std::errc() && std::isfinite(rounded) ? rounded : value;
}

// How far a shown text re-reads from the value, relative to it.
double readBackError(const QString &number, QChar letter, double value)
{
    const double read = parseEngineering(number + letter);
    if (value == 0.0)
        return read == 0.0 ? 0.0 : HUGE_VAL;
    return std::fabs(read - value) / std::fabs(value);
}

enum class ExponentStyle {
    General, // d.ddE+XX, as the general number text writes it
    Compact, // d.ddEX: no plus sign, no leading zeros
    Whole,   // ddEX: the mantissa as a whole number, no point
};

// |v| to `digits` significant digits, rounded or cut, in one exponent
// style, with the sign in front.
QString exponentText(double v, int digits, ExponentStyle style, bool cut)
{
    char buffer[40];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v),
                                       std::chars_format::scientific, cut ? 16 : digits - 1);
    const std::string_view text(buffer, written.ptr - buffer);
    const std::size_t e = text.find('e');
    std::string mantissa;
    for (const char c : text.substr(0, e))
        if (c != '.')
            mantissa += c;
    mantissa.resize(std::min<std::size_t>(mantissa.size(), std::size_t(digits)));
    int exponent = 0;
    std::from_chars(text.data() + e + 2, text.data() + text.size(), exponent);
    if (text[e + 1] == '-')
        exponent = -exponent;
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.pop_back();

    std::string number;
    if (style == ExponentStyle::Whole) {
        number = mantissa;
        exponent -= int(mantissa.size()) - 1;
    } else {
        number = mantissa.substr(0, 1);
        if (mantissa.size() > 1)
            number += '.' + mantissa.substr(1);
    }
    number += 'E';
    if (style == ExponentStyle::General) {
        number += exponent < 0 ? '-' : '+';
        if (std::abs(exponent) < 10)
            number += '0';
        number += std::to_string(std::abs(exponent));
    } else {
        number += std::to_string(exponent);
    }
    return QString::fromLatin1(v < 0 ? "-" : "") + QString::fromStdString(number);
}

// The number part for a value beyond pico and giga: of the six-character
// cut (`cut`, when it re-reads within 5 %) and the exponent forms that fit,
// the one that re-reads closest, the cut or the most readable of equally
// close ones. Closest, not merely close: the value such a text reads back
// as must come back from its own text, or every redisplay would move it.
// Cut exponent digits are the fallback for values so near the largest
// double that rounding up leaves the range.
QString fittingNumber(double v, QChar letter, double value, const QString &cut)
{
    QString closest = cut;
    double closestError = cut.isEmpty() ? HUGE_VAL : readBackError(cut, letter, value);
    for (const ExponentStyle style :
         {ExponentStyle::General, ExponentStyle::Compact, ExponentStyle::Whole}) {
        for (const bool cut : {false, true}) {
            for (int digits = 6; digits >= 1; --digits) {
                const QString number = exponentText(v, digits, style, cut);
                if (number.size() > 6)
                    continue;
                const double error = readBackError(number, letter, value);
                if (error < closestError) {
                    closest = number;
                    closestError = error;
                }
                break;
            }
        }
    }
    // Nothing closer than 5 %: a value this small is shown as the zero it
    // practically is.
    if (closestError > 0.05 && std::fabs(value) < 1e-15)
        return {};
    return closest;
}

} // namespace

QString formatEngineering(double value)
{
    // Non-finite values are written as they are; scaling them means nothing.
    if (!std::isfinite(value))
        return generalNumberText(value, 15, true) + u' ';

    value = withoutNoise(value);
    double v = value;
    int n = 0;
    const double magnitude = std::fabs(value);
    if (magnitude > 0.0 && magnitude < 1.0) {
        do {
            --n;
            v *= 1000.0;
        } while (std::fabs(v) < 1.0 && n > -4);
    } else if (magnitude >= 1000.0) {
        do {
            ++n;
            v /= 1000.0;
        } while (std::fabs(v) >= 1000.0 && n < 3);
    }
    const QChar letter(kLetters[n + 4]);
    const QString cut = generalNumberText(v, 15, true).left(6);
    const bool cutClose = readBackError(cut, letter, value) <= 0.05;
    // From pico to giga the number lies in 1 to 1000 and the cut keeps four
    // digits or more. Beyond them the cut can drop digits before the point
    // or an exponent; it then competes with texts that keep the magnitude.
    if (cutClose && (value == 0.0 || (std::fabs(v) >= 1.0 && std::fabs(v) < 1000.0)))
        return cut + letter;
    const QString number = fittingNumber(v, letter, value, cutClose ? cut : QString());
    return number.isEmpty() ? u"0 "_s : number + letter;
}

ComplexParts formatComplexParts(Complex z)
{
    return {z.im < 0.0 ? u"-j"_s : u"+j"_s, formatEngineering(z.re),
            formatEngineering(std::fabs(z.im))};
}

std::string trimmedChars(double value, std::chars_format format, int precision)
{
    std::array<char, 400> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
    std::string text(buffer.data(), result.ec == std::errc() ? result.ptr : buffer.data());
    const std::size_t e = text.find('e');
    std::string exponent = e == std::string::npos ? std::string() : text.substr(e);
    std::string mantissa = text.substr(0, e);
    if (mantissa.find('.') != std::string::npos) {
        while (mantissa.back() == '0')
            mantissa.pop_back();
        if (mantissa.back() == '.')
            mantissa.pop_back();
    }
    return mantissa + exponent;
}

std::string shortExponentChars(double value, int precision, char letter)
{
    const std::string text = trimmedChars(value, std::chars_format::scientific, precision);
    const std::size_t e = text.find('e');
    if (e == std::string::npos)
        return text;
    const bool negative = text[e + 1] == '-';
    const std::size_t digits = text.find_first_not_of("+-0", e + 1);
    return text.substr(0, e) + letter + (negative ? "-" : "") +
           (digits == std::string::npos ? std::string("0") : text.substr(digits));
}

} // namespace rf
