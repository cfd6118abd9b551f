// Texts a user might type into the soak's boxes, drawn from a seeded
// generator: ordinary values with prefix letters, the forms engineers write
// (units after the prefix, blanks, the resistor code, decimal commas),
// huge and tiny values, and junk.
#pragma once

#include <QString>

#include <charconv>
#include <cstdint>
#include <iterator>
#include <random>

namespace soak {

using namespace Qt::StringLiterals;

class Values
{
public:
    // `finiteHuge` adds finite values so large that squaring them overflows.
    Values(std::uint64_t seed, bool finiteHuge) : finiteHuge_(finiteHuge), rng_(seed) {}

    // 0 to n - 1.
    std::uint64_t below(std::uint64_t n) { return n == 0 ? 0 : rng_() % n; }
    std::uint64_t range(std::uint64_t low, std::uint64_t high)
    {
        return low + below(high - low + 1);
    }

    QString anyText()
    {
        switch (below(10)) {
        case 0:
        case 1:
            return ordinary();
        case 2:
        case 3:
            return written();
        case 4:
        case 5:
            return finiteHuge_ && below(2) ? pick(kFiniteHuge) : pick(kOverflowing);
        case 6:
        case 7:
            return pick(kTiny);
        default:
            return junk();
        }
    }

    // A number of up to four digits, perhaps signed, perhaps with a prefix.
    QString ordinary()
    {
        char buffer[32];
        const double value = double(below(20000)) / double(range(1, 1000)) * (below(5) ? 1 : -1);
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::general, int(range(1, 6)));
        QString text = QString::fromLatin1(buffer, end.ptr - buffer);
        if (below(2))
            text += QChar(u"pnumkMGgKPNU"[below(12)]);
        return text;
    }

    // A value as an engineer writes it: perhaps in resistor code (2k2,
    // 4R7), perhaps with a decimal comma, with or without a blank, a prefix
    // and a unit (47 pF, 1.5kohm, 10nH, 20mS, 1GHz, 45deg, .25λ, 100mm).
    // Large elements (1 H, 10 uF) take the chains far from the centre.
    QString written()
    {
        static const QString prefixes = u"pnumkMGµ"_s;
        static const char16_t *const units[] = {u"Ω", u"ohm", u"H",  u"F", u"S",
                                                u"Hz", u"deg", u"°", u"λ", u"m"};
        const QString digits = QString::number(range(1, 999));
        QString text;
        switch (below(4)) {
        case 0: // resistor code
            text = digits.left(1) + QChar(u"kRMnpu"[below(6)]) + digits.mid(1, 1);
            break;
        case 1: // a decimal comma, refused
            text = digits + u',' + QString::number(below(10));
            break;
        default:
            text = digits;
            if (below(2))
                text += u'.' + QString::number(below(100));
            break;
        }
        if (below(2))
            text += u' ';
        if (below(3))
            text += prefixes[qsizetype(below(std::uint64_t(prefixes.size())))];
        if (below(2))
            text += QString::fromUtf16(units[below(std::size(units))]);
        return below(5) ? text : u' ' + text + u' ';
    }

    QString junk()
    {
        static const QString pool = u"0123456789.eE+-pnumkMGgKPNU Ωj∠x,;/%#\t\\"_s;
        QString text;
        const std::uint64_t length = below(14);
        for (std::uint64_t i = 0; i < length; ++i)
            text += below(20) == 0 ? QChar(char16_t(range(0x80, 0x2fff)))
                                   : pool[qsizetype(below(pool.size()))];
        return text;
    }

private:
    // Too large for a double: refused like any non-finite value.
    static constexpr const char16_t *kOverflowing[] = {
        u"1e309", u"1e400", u"-1e400", u"1.8e308", u"1e30000G",
    };
    // Finite, but a stored point made from one may not read back finite.
    static constexpr const char16_t *kFiniteHuge[] = {
        u"1e300",
        u"-1.4e154",
        u"1.4e154",
        u"1e308",
        u"-9.9e307",
        u"1.7976931348623157e308",
        u"123456789012345678901234567890",
        u"1e160",
        u"1e30G",
    };
    static constexpr const char16_t *kTiny[] = {
        u"1e-300", u"-1e-310", u"5e-324", u"1e-400",     u"1p",     u".0000001p",
        u"0",      u"-0",      u"1e-15",  u"-3.125e-14", u"1e-160", u"0.000",
    };

    template <std::size_t N> QString pick(const char16_t *const (&texts)[N])
    {
        return QString::fromUtf16(texts[below(N)]);
    }

    bool finiteHuge_ = false;
    std::mt19937_64 rng_;
};

// A text in quotes, with its control characters visible.
inline QString quoted(QString text)
{
    text.replace(u'\t', u"\\t"_s);
    return u'"' + text + u'"';
}

} // namespace soak
