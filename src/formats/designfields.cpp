/*
 * Reads typed values out of one JSON object and turns an absent or wrong field into a refusal that
 * says where the object lies. The typed readers share one lookup that reports absence, and then
 * check the type; the list readers build on each other, from array to doubles to ints or floats.
 * An empty result means the refusal is already in the caller's error string, which is held by
 * reference and must outlive the reader.
 */
#include "formats/designfields.h"

#include "formats/designjson.h"
#include "formats/designmessages.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace formats {

namespace msg = designmessages;
using designjson::numberOf;

// The view points at the key's own characters, so it is valid only as long as they are.
std::string_view nameOf(QLatin1String key)
{
    return {key.data(), std::size_t(key.size())};
}

namespace {

// A whole number an int holds.
bool isWhole(double d)
{
    // NaN fails the first test, as it is not equal to itself, and infinity fails the second. So
    // 3.0 passes and 2.5 does not; -2147483648 is refused too, since its magnitude is above
    // INT_MAX.
    return d == std::trunc(d) && std::fabs(d) <= INT_MAX;
}

} // namespace

DesignFields::DesignFields(QJsonObject object, std::string where, std::string &error)
    : object_(std::move(object)), where_(std::move(where)), error_(error)
{
}

// A later refusal overwrites an earlier one, so a caller that wants the first must stop there.
bool DesignFields::fail(std::string_view reason)
{
    error_ = msg::at(where_, reason);
    return false;
}

bool DesignFields::onlyKnown(std::initializer_list<QLatin1String> keys)
{
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end())
            return fail(msg::unknownField(it.key().toStdString()));
    return true;
}

std::optional<QJsonValue> DesignFields::value(QLatin1String key)
{
    // A JSON null counts as present: it gets past this test and is left to the type checks.
    if (!has(key)) {
        fail(msg::missing(nameOf(key)));
        return std::nullopt;
    }
    return object_.value(key);
}

std::optional<double> DesignFields::number(QLatin1String key)
{
    const std::optional<QJsonValue> v = value(key);
    if (!v)
        return std::nullopt;
    const std::optional<double> n = numberOf(*v);
    if (!n)
        fail(msg::notANumber(nameOf(key)));
    return n;
}

std::optional<int> DesignFields::whole(QLatin1String key)
{
    const std::optional<QJsonValue> v = value(key);
    if (!v)
        return std::nullopt;
    // The default of 0.5 is not whole, so a value that is not a number cannot pass isWhole either.
    // The range is checked before the cast because converting a double that an int cannot hold is
    // undefined.
    const double d = v->toDouble(0.5);
    if (!v->isDouble() || !isWhole(d)) {
        fail(msg::notAWholeNumber(nameOf(key)));
        return std::nullopt;
    }
    return int(d);
}

std::optional<QJsonValue> DesignFields::typed(QLatin1String key, bool (QJsonValue::*is)() const,
                                              std::string (*wrong)(std::string_view))
{
    std::optional<QJsonValue> v = value(key);
    // An empty v means value() has already set its refusal, which must not be replaced by one
    // about the type.
    if (v && !((*v).*is)()) {
        fail(wrong(nameOf(key)));
        return std::nullopt;
    }
    return v;
}

std::optional<QString> DesignFields::text(QLatin1String key)
{
    const auto v = typed(key, &QJsonValue::isString, msg::notAText);
    return v ? std::optional(v->toString()) : std::nullopt;
}

std::optional<QJsonArray> DesignFields::list(QLatin1String key)
{
    const auto v = typed(key, &QJsonValue::isArray, msg::notAList);
    return v ? std::optional(v->toArray()) : std::nullopt;
}

std::optional<QJsonObject> DesignFields::object(QLatin1String key)
{
    const auto v = typed(key, &QJsonValue::isObject, msg::notAnObject);
    return v ? std::optional(v->toObject()) : std::nullopt;
}

std::optional<rf::Complex> DesignFields::pair(QLatin1String key)
{
    const std::optional<QJsonValue> v = value(key);
    if (!v)
        return std::nullopt;
    // toArray() gives an empty array for anything else, so the size tests cover that case too.
    // [50, 0] becomes 50 + 0i; [50] and [50, 0, 1] are refused.
    const QJsonArray a = v->toArray();
    const std::optional<double> re = a.size() == 2 ? numberOf(a[0]) : std::nullopt;
    const std::optional<double> im = a.size() == 2 ? numberOf(a[1]) : std::nullopt;
    if (!v->isArray() || !re || !im) {
        fail(msg::notAPair(nameOf(key)));
        return std::nullopt;
    }
    return rf::Complex{*re, *im};
}

std::optional<std::vector<double>> DesignFields::numbers(QLatin1String key)
{
    const std::optional<QJsonArray> a = list(key);
    if (!a)
        return std::nullopt;
    std::vector<double> values;
    values.reserve(std::size_t(a->size()));
    for (const QJsonValue &v : *a) {
        // One bad entry refuses the whole list. An empty list is no error and gives an empty
        // vector.
        const std::optional<double> n = numberOf(v);
        if (!n) {
            fail(msg::notNumbers(nameOf(key)));
            return std::nullopt;
        }
        values.push_back(*n);
    }
    return values;
}

std::optional<std::vector<int>> DesignFields::wholes(QLatin1String key)
{
    const std::optional<std::vector<double>> values = numbers(key);
    if (!values)
        return std::nullopt;
    std::vector<int> out;
    out.reserve(values->size());
    for (const double d : *values) {
        if (!isWhole(d)) {
            fail(msg::notAWholeNumber(nameOf(key)));
            return std::nullopt;
        }
        out.push_back(int(d));
    }
    return out;
}

std::optional<std::vector<float>> DesignFields::floats(QLatin1String key)
{
    const std::optional<std::vector<double>> values = numbers(key);
    if (!values)
        return std::nullopt;
    std::vector<float> rounded;
    for (const double v : *values) {
        // Checked before the cast: 1e39 is beyond a float and refused, while 0.1 is rounded to the
        // nearest float. Written as a negation, the test refuses NaN as well.
        if (!(std::fabs(v) <= FLT_MAX)) {
            fail(msg::beyondFloat(nameOf(key)));
            return std::nullopt;
        }
        rounded.push_back(float(v));
    }
    return rounded;
}

} // namespace formats
