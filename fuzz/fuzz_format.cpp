// The number writer on every double. A finite value gives at most six
// characters and one prefix letter (or a blank), never NaN or Inf, and the
// text reads back within 5 % of the value, or as 0 for magnitudes below
// 1e-15 (with the two exceptions six characters force, below). A non-finite value is no business of
// the writer's callers, which never pass one, so it only has to come back without a sanitizer
// report.
#include "check.h"
#include "rf/engineering.h"

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < sizeof(double))
        return 0;
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    const QString text = rf::formatEngineering(value);
    if (!std::isfinite(value))
        return 0;
    const QByteArray bytes = text.toUtf8();
    FUZZ_CHECK(text.size() >= 2 && text.size() <= 7, "%.17g gives \"%s\"", value,
               bytes.constData());
    FUZZ_CHECK(QStringLiteral("pnum kMG").contains(text.back()),
               "%.17g gives \"%s\", which does not end in a prefix letter or blank", value,
               bytes.constData());
    FUZZ_CHECK(!text.contains(u"nan"_s, Qt::CaseInsensitive) &&
                   !text.contains(u"inf"_s, Qt::CaseInsensitive),
               "%.17g gives \"%s\"", value, bytes.constData());
    const double back = rf::parseEngineering(text);
    // Six characters cannot say every value within 5 %: below -1e109 a
    // three-digit exponent and the sign leave one mantissa digit, and above
    // 1.7e308 two digits may only round down (18E298G would overflow). There
    // the text must still be the nearest finite one that fits: the same
    // sign, and less than half the value off (-1.8e308 can only be -1E299G).
    const bool hardToSay = value < -1e109 || std::fabs(value) > 1.7e308;
    const double tolerance = hardToSay ? 0.5 : 0.05;
    const bool close = std::isfinite(back) && std::signbit(back) == std::signbit(value) &&
                       std::fabs(back - value) <= tolerance * std::fabs(value);
    const bool tinyAsZero = std::fabs(value) < 1e-15 && back == 0;
    FUZZ_CHECK(close || tinyAsZero, "%.17g gives \"%s\", which reads as %.17g", value,
               bytes.constData(), back);
    return 0;
}
