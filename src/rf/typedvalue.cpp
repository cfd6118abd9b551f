// The strict reader of typed values and the short writer of stored value
// texts. Digits are converted by the engineering-notation reader (from_chars
// underneath), so no text depends on the user's locale.
#include "rf/typedvalue.h"

#include "rf/engineering.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

using namespace Qt::StringLiterals;

namespace rf {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The prefix letters a user may type: those of the stored grammar, and the
// micro sign (and the Greek mu it is often typed as).
double typedPrefix(QChar c)
{
    if (c == u'\u00b5' || c == u'\u03bc')
        return 1e-6;
    return prefixFactor(c);
}

// A text being read from left to right.
class Scan
{
public:
    explicit Scan(const QString &text) : s_(text) {}

    bool atEnd() const { return i_ >= s_.size(); }
    QChar peek(qsizetype ahead = 0) const
    {
        return i_ + ahead < s_.size() ? s_[i_ + ahead] : QChar();
    }
    void skip() { ++i_; }
    void skipBlanks()
    {
        while (!atEnd() && s_[i_] == u' ')
            ++i_;
    }
    // Appends the digits at the cursor to `out`; how many there were.
    int digits(std::string &out)
    {
        int n = 0;
        for (; !atEnd() && isDigit(s_[i_]); ++i_, ++n)
            out += char(s_[i_].unicode());
        return n;
    }
    // Whether the rest, trailing blanks aside, is `word` (any case).
    bool restIs(QStringView word) const
    {
        return rest(0).compare(word, Qt::CaseInsensitive) == 0;
    }
    // Whether nothing but blanks is left from `ahead` characters on.
    bool blankFrom(qsizetype ahead) const { return rest(ahead).isEmpty(); }

private:
    QStringView rest(qsizetype ahead) const
    {
        QStringView r = s_.mid(std::min(i_ + ahead, s_.size()));
        while (r.endsWith(u' '))
            r.chop(1);
        return r;
    }

    QStringView s_;
    qsizetype i_ = 0;
};

// Whether the rest of the text, blanks aside, is the box's unit. `prefixed`
// says whether a prefix letter came before it.
bool restIsUnit(const Scan &scan, TypedUnit unit, bool prefixed)
{
    const QChar c = scan.peek();
    const bool single = scan.blankFrom(1);
    switch (unit) {
    case TypedUnit::None:
        return false;
    case TypedUnit::Ohm:
        return ((c == u'Ω' || c == u'\u2126') && single) || scan.restIs(u"ohm") ||
               scan.restIs(u"ohms");
    case TypedUnit::Siemens:
        return (c == u'S' || c == u's') && single;
    case TypedUnit::Henry:
        return (c == u'H' || c == u'h') && single;
    case TypedUnit::Farad:
        return (c == u'F' || (c == u'f' && prefixed)) && single;
    case TypedUnit::Hertz:
        return scan.restIs(u"hz");
    case TypedUnit::Degree:
        return (c == u'°' && single) || scan.restIs(u"deg");
    case TypedUnit::Wavelength:
        return c == u'λ' && single;
    case TypedUnit::Metre:
        return c == u'm' && prefixed && single;
    }
    return false;
}

// What may follow the number: blanks, then nothing or the unit.
bool restIsEmptyOrUnit(Scan scan, TypedUnit unit, bool prefixed)
{
    scan.skipBlanks();
    return scan.atEnd() || restIsUnit(scan, unit, prefixed);
}

std::optional<double> finiteValue(const std::string &number, double factor)
{
    const double value = leadingNumber(QString::fromLatin1(number)) * factor;
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> readTypedValue(const QString &text, TypedUnit unit)
{
    Scan scan(text);
    scan.skipBlanks();
    if (scan.atEnd())
        return 0.0;

    std::string number;
    if (scan.peek() == u'+' || scan.peek() == u'-') {
        if (scan.peek() == u'-')
            number += '-';
        scan.skip();
    }
    const int whole = scan.digits(number);

    // The resistor code: a letter in place of the decimal point (2k2, 4n7),
    // and R for ohms, also before or after the digits (4R7, R47, 47R).
    const QChar letter = scan.peek();
    const bool rLetter = unit == TypedUnit::Ohm && (letter == u'R' || letter == u'r');
    const double letterFactor = rLetter ? 1.0 : typedPrefix(letter);
    const bool digitsAfter = isDigit(scan.peek(1));
    if (letterFactor != 0.0 &&
        ((whole > 0 && digitsAfter) || (rLetter && (whole > 0 || digitsAfter)))) {
        scan.skip();
        if (whole == 0)
            number += '0';
        number += '.';
        scan.digits(number);
        if (!restIsEmptyOrUnit(scan, unit, !rLetter))
            return std::nullopt;
        return finiteValue(number, letterFactor);
    }

    int fraction = 0;
    if (scan.peek() == u'.') {
        number += '.';
        scan.skip();
        fraction = scan.digits(number);
    }
    if (whole + fraction == 0)
        return std::nullopt;
    if (scan.peek() == u'e' || scan.peek() == u'E') {
        number += 'e';
        scan.skip();
        if (scan.peek() == u'+' || scan.peek() == u'-') {
            number += char(scan.peek().unicode());
            scan.skip();
        }
        if (scan.digits(number) == 0)
            return std::nullopt;
    }

    scan.skipBlanks();
    double factor = 1.0;
    if (const double prefix = typedPrefix(scan.peek()); prefix != 0.0) {
        Scan after = scan;
        after.skip();
        // A letter that is both (the m of metres) is the prefix when it ends
        // the text, as the stored grammar reads it.
        if (restIsEmptyOrUnit(after, unit, true)) {
            factor = prefix;
            scan = after;
        }
    }
    if (!restIsEmptyOrUnit(scan, unit, factor != 1.0))
        return std::nullopt;
    return finiteValue(number, factor);
}

namespace {

constexpr char16_t kLetters[] = u"pnum kMG";

// The shortest digits, in to_chars' fixed form with `decimals` decimals,
// trailing zeros and a bare point removed.
std::string fixedDigits(double v, int decimals)
{
    return trimmedChars(v, std::chars_format::fixed, decimals);
}

// "1.5E-15", "2E11": an upper-case E, the exponent short.
std::string exponentDigits(double v, int precision)
{
    return shortExponentChars(v, precision, 'E');
}

} // namespace

QString valueText(double value, int width)
{
    if (!std::isfinite(value))
        return generalNumberText(value);
    if (value == 0.0)
        return u"0"_s;

    // The prefix that brings the magnitude into 1 to 1000, where there is one.
    const double magnitude = std::fabs(value);
    const int n = int(std::floor(std::log10(magnitude) / 3.0));
    const bool prefixed = n >= -4 && n <= 3;
    QString best;
    // Keeps the closest text that fits and reads back finite.
    const auto consider = [&](const QString &text, bool exact) {
        const double read = parseEngineering(text);
        if (text.size() > width || !std::isfinite(read))
            return false;
        if (exact || best.isEmpty() ||
            std::fabs(read - value) < std::fabs(parseEngineering(best) - value))
            best = text;
        return exact;
    };
    if (prefixed) {
        const double factor = std::pow(10.0, 3 * n);
        const QString letter = n == 0 ? QString() : QString(QChar(kLetters[n + 4]));
        for (int decimals = 0; decimals <= 20; ++decimals) {
            const QString text =
                QString::fromStdString(fixedDigits(value / factor, decimals)) + letter;
            if (consider(text, parseEngineering(text) == value))
                return text;
        }
    }
    // Beyond the prefixes, or no prefixed text reads back exactly. Next to
    // each rounded text, the one cut toward zero: near the largest double
    // every rounded one reads back as infinite.
    for (int precision = 0; precision <= 16; ++precision) {
        const double cut = value * (1.0 - 5.0 * std::pow(10.0, -(precision + 1)));
        for (const double v : {value, cut}) {
            const QString text = QString::fromStdString(exponentDigits(v, precision));
            if (consider(text, parseEngineering(text) == value))
                return text;
        }
    }
    // A width too small for any form of the value: the shortest form.
    return best.isEmpty() ? QString::fromStdString(exponentDigits(value, 0)) : best;
}

QString keptValueText(const QString &typed, double value, int width)
{
    const QString s = removeBlanks(typed);
    if (s.size() <= width && isWholeNumber(s) && parseEngineering(s) == value)
        return s;
    return valueText(value, width);
}

} // namespace rf
