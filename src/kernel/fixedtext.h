// Fixed-length texts of the data model: a shorter value is filled with
// blanks on the right, a longer one is cut.
#pragma once

#include <QString>

#include <algorithm>
#include <cstdint>
#include <limits>

inline QString fixedWidth(const QString &text, int width)
{
    if (text.size() >= width)
        return text.left(width);
    return text + QString(width - text.size(), u' ');
}

// The length field kept beside a fixed-length text: the length before
// cutting, held at the field's maximum.
inline std::int16_t lengthField(const QString &text)
{
    return std::int16_t(std::min<qsizetype>(text.size(), std::numeric_limits<std::int16_t>::max()));
}
