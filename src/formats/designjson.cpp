#include "formats/designjson.h"

#include <QString>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace formats::designjson {

namespace {

const QString kNegativeZero = QStringLiteral("-0");

} // namespace

QJsonValue numberValue(double value)
{
    if (value == 0.0 && std::signbit(value))
        return kNegativeZero;
    return value;
}

QJsonValue floatValue(float value)
{
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0.0;
    const auto read = std::from_chars(buffer, written.ptr, shortest);
    // Reading the float's text as a double and rounding that to a float
    // could in principle land on the other neighbour, and the text of the
    // largest float lies just beyond it; then the exact value is written.
    const bool exact =
        read.ec == std::errc() && std::fabs(shortest) <= FLT_MAX &&
        std::bit_cast<std::uint32_t>(float(shortest)) == std::bit_cast<std::uint32_t>(value);
    return numberValue(exact ? shortest : double(value));
}

QJsonArray pairValue(rf::Complex value)
{
    return QJsonArray{numberValue(value.re), numberValue(value.im)};
}

std::optional<double> numberOf(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (value.isString() && value.toString() == kNegativeZero)
        return -0.0;
    return std::nullopt;
}

} // namespace formats::designjson
