// The number readers on any text. The stored-text reader: no sanitizer
// report and never NaN; blanks never change what a text reads as; a text
// that is one plain decimal number reads as the C library reads it: the
// nearest double, infinite beyond the range of a double, below the smallest
// normal double when the C library underflows; a character that cannot
// continue a number ends it. The typed-value reader, in every box's unit:
// what it accepts is finite, reads as the stored reader reads it wherever
// both take the whole text, and read -> write -> read ends on a fixed point
// (the value read back from what is shown comes back from its own text).
#include "check.h"
#include "rf/engineering.h"
#include "rf/typedvalue.h"

#include <QString>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

using namespace Qt::StringLiterals;

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Optional sign, digits with at most one point (at least one digit), then
// optionally E, an optional sign and at least one digit; nothing else.
bool isPlainDecimal(const std::string &t)
{
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < t.size() && isDigit(t[i]))
            ++i;
        return i - from;
    };
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    std::size_t mantissa = digits();
    if (i < t.size() && t[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == t.size();
}

bool sameValue(double a, double b)
{
    return a == b && std::signbit(a) == std::signbit(b);
}

void checkPlainDecimal(const std::string &t)
{
    const QString text = QString::fromLatin1(t);
    const double value = rf::leadingNumber(text);
    errno = 0;
    const double reference = std::strtod(t.c_str(), nullptr);
    const bool outOfRange = errno == ERANGE;
    if (std::isinf(reference)) {
        FUZZ_CHECK(sameValue(value, reference), "%s overflows but reads as %.17g", t.c_str(),
                   value);
    } else if (outOfRange || std::fabs(reference) < DBL_MIN) {
        FUZZ_CHECK(std::fabs(value) < DBL_MIN && std::signbit(value) == std::signbit(reference),
                   "%s underflows but reads as %.17g", t.c_str(), value);
    } else {
        FUZZ_CHECK(value == reference, "%s reads as %.17g, not %.17g", t.c_str(), value, reference);
    }
    // Junk after a number is not read.
    for (const char stop : {'x', ' ', '+', ',', 'k'}) {
        const double cut = rf::leadingNumber(QString::fromLatin1(t + stop + t));
        FUZZ_CHECK(sameValue(cut, value), "%s%c... reads as %.17g, not %.17g", t.c_str(), stop, cut,
                   value);
    }
}

void checkTyped(const QString &text)
{
    using rf::TypedUnit;
    for (const TypedUnit unit :
         {TypedUnit::None, TypedUnit::Ohm, TypedUnit::Siemens, TypedUnit::Henry, TypedUnit::Farad,
          TypedUnit::Hertz, TypedUnit::Degree, TypedUnit::Wavelength, TypedUnit::Metre}) {
        const std::optional<double> read = rf::readTypedValue(text, unit);
        const std::optional<double> padded = rf::readTypedValue(u"  "_s + text + u' ', unit);
        FUZZ_CHECK(padded == read, "blanks around \"%s\" change it", text.toUtf8().constData());
        if (!read)
            continue;
        const double v = *read;
        FUZZ_CHECK(std::isfinite(v), "\"%s\" reads as %g", text.toUtf8().constData(), v);
        if (unit == TypedUnit::None && rf::isWholeNumber(text))
            FUZZ_CHECK(v == rf::parseEngineering(text), "\"%s\" reads as %.17g, stored as %.17g",
                       text.toUtf8().constData(), v, rf::parseEngineering(text));

        // What a box shows of the value reads back, in the box's own unit,
        // as the stored reader takes it; and the value it reads back as is a
        // fixed point: shown and read again, it stays.
        const QString shown = rf::formatEngineering(v);
        const std::optional<double> again = rf::readTypedValue(shown, unit);
        FUZZ_CHECK(again && *again == rf::parseEngineering(shown),
                   "\"%s\" is shown as \"%s\", which does not read back",
                   text.toUtf8().constData(), shown.toUtf8().constData());
        const QString shownAgain = rf::formatEngineering(*again);
        FUZZ_CHECK(rf::readTypedValue(shownAgain, unit) == again,
                   "\"%s\" shows \"%s\", then \"%s\"", text.toUtf8().constData(),
                   shown.toUtf8().constData(), shownAgain.toUtf8().constData());

        // The kept text: within its width, read alike by both readers, and
        // exact when wide enough.
        const QString kept = rf::valueText(v, 10);
        FUZZ_CHECK(kept.size() <= 10 && std::isfinite(rf::parseEngineering(kept)) &&
                       rf::readTypedValue(kept) == rf::parseEngineering(kept),
                   "\"%s\" is kept as \"%s\"", text.toUtf8().constData(),
                   kept.toUtf8().constData());
        FUZZ_CHECK(rf::parseEngineering(rf::valueText(v, 24)) == v, "%.17g is kept as \"%s\"", v,
                   rf::valueText(v, 24).toUtf8().constData());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const double parsed = rf::parseEngineering(text);
    FUZZ_CHECK(!std::isnan(parsed), "NaN from \"%s\"", text.toUtf8().constData());
    FUZZ_CHECK(!std::isnan(rf::leadingNumber(text)), "NaN from \"%s\"", text.toUtf8().constData());

    // Blanks anywhere are removed before reading.
    QString spaced;
    for (qsizetype i = 0; i < text.size(); ++i)
        spaced += (i % 3 == 1 ? u" "_s : QString()) + text[i];
    spaced += u"  "_s;
    FUZZ_CHECK(sameValue(rf::parseEngineering(spaced), parsed), "blanks change \"%s\"",
               text.toUtf8().constData());

    // The same bytes over the alphabet of numbers, so that most inputs are
    // numbers or nearly numbers.
    static constexpr char kAlphabet[] = "0123456789.eE+-0123456789";
    std::string number;
    for (std::size_t i = 0; i < size; ++i)
        number += kAlphabet[data[i] % (sizeof kAlphabet - 1)];
    if (isPlainDecimal(number))
        checkPlainDecimal(number);
    const std::string raw(reinterpret_cast<const char *>(data), size);
    if (isPlainDecimal(raw))
        checkPlainDecimal(raw);

    // The typed grammar, on the text as it came and over an alphabet of
    // numbers, prefixes, units, codes and their near misses.
    checkTyped(text);
    static const QString kTypedAlphabet = u"0123456789.eE+- pnumkMGgKPNUµRrΩHhFfSsλ°dzo,"_s;
    QString typed;
    for (std::size_t i = 0; i < size && i < 24; ++i)
        typed += kTypedAlphabet[data[i] % kTypedAlphabet.size()];
    checkTyped(typed);
    return 0;
}
