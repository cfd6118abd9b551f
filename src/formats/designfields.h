// The fields of one JSON object of a design document, read strictly: each
// accessor gives the value, or nothing after setting the refusal (the field
// is missing or of the wrong type), named by where the object lies.
#pragma once

#include "rf/complex.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <QString>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

std::string_view nameOf(QLatin1String key);

class DesignFields
{
public:
    // `where` names the object in refusals ("point 3"; empty for the
    // document); `error` receives the refusal.
    DesignFields(QJsonObject object, std::string where, std::string &error);

    // Sets the refusal, placed at this object; always false.
    bool fail(std::string_view reason);

    bool has(QLatin1String key) const { return object_.contains(key); }

    // Refuses a field that is none of `keys`: a misspelt name would
    // otherwise be dropped without a word.
    bool onlyKnown(std::initializer_list<QLatin1String> keys);

    std::optional<double> number(QLatin1String key);
    std::optional<int> whole(QLatin1String key);
    std::optional<QString> text(QLatin1String key);
    std::optional<QJsonArray> list(QLatin1String key);
    std::optional<QJsonObject> object(QLatin1String key);
    std::optional<rf::Complex> pair(QLatin1String key);
    std::optional<std::vector<double>> numbers(QLatin1String key);
    std::optional<std::vector<int>> wholes(QLatin1String key);
    // Cursor values are kept as 32-bit floats: a value between two floats
    // is rounded as a typed one is; one beyond their range is refused.
    std::optional<std::vector<float>> floats(QLatin1String key);

private:
    std::optional<QJsonValue> value(QLatin1String key);
    // The value when `is` holds for it, else the refusal `wrong`.
    std::optional<QJsonValue> typed(QLatin1String key, bool (QJsonValue::*is)() const,
                                    std::string (*wrong)(std::string_view));

    QJsonObject object_;
    std::string where_;
    std::string &error_;
};

} // namespace formats
