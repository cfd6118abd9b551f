// The number writer on every double. A finite value gives at most six
// characters and one prefix letter (or a blank), never NaN or Inf, and the
// text reads back within 5 % of the value, or as 0 for magnitudes below
// 1e-15. A non-finite value is no business of the writer's callers, which
// never pass one, so it only has to come back without a sanitizer report.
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
    const bool close = std::fabs(back - value) <= 0.05 * std::fabs(value);
    const bool tinyAsZero = std::fabs(value) < 1e-15 && back == 0;
    FUZZ_CHECK(close || tinyAsZero, "%.17g gives \"%s\", which reads as %.17g", value,
               bytes.constData(), back);
    return 0;
}
