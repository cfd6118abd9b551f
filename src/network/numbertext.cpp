#include "network/numbertext.h"

#include "rf/engineering.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

using namespace Qt::StringLiterals;

namespace network {

namespace {

std::string chars(double value, std::chars_format format, int precision)
{
    std::array<char, 400> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
    return std::string(buffer.data(), result.ec == std::errc() ? result.ptr : buffer.data());
}

struct Rounded
{
    double value = 0.0;
    int exponent = 0; // of the leading digit
};

Rounded rounded(double value, int digits)
{
    const std::string s = chars(value, std::chars_format::scientific, digits - 1);
    Rounded r;
    // Next to the largest double the rounded text reads back out of range
    // (1.798e+308): the value itself is as near as a double gets.
    if (std::from_chars(s.data(), s.data() + s.size(), r.value).ec != std::errc())
        r.value = value;
    const std::size_t e = s.find('e');
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+'), s.data() + s.size(), r.exponent);
    return r;
}

} // namespace

QString significantText(double value, int digits)
{
    digits = std::clamp(digits, 1, 17);
    if (std::isnan(value))
        return QString();
    if (std::isinf(value))
        return value > 0 ? u"∞"_s : u"-∞"_s;
    if (value == 0.0)
        return u"0"_s;
    if (std::fabs(value) >= 1e6)
        return QString::fromStdString(
            rf::trimmedChars(value, std::chars_format::scientific, digits - 1));
    const Rounded r = rounded(value, digits);
    const int decimals = std::max(0, digits - 1 - r.exponent);
    return QString::fromStdString(rf::trimmedChars(r.value, std::chars_format::fixed, decimals));
}

QString frequencyText(double hz)
{
    static const std::array<QString, 5> units{u" Hz"_s, u" kHz"_s, u" MHz"_s, u" GHz"_s, u" THz"_s};
    if (!std::isfinite(hz) || hz == 0.0)
        return significantText(hz, 4) + units[0];
    // The prefix follows the value as rounded, so 999.96 MHz reads 1 GHz.
    const Rounded r = rounded(hz, 4);
    const int step = std::clamp(r.exponent >= 0 ? r.exponent / 3 : 0, 0, int(units.size()) - 1);
    return significantText(r.value / std::pow(10.0, 3 * step), 4) + units[std::size_t(step)];
}

} // namespace network
