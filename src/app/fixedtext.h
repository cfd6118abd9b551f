// Fixed-length texts of the data model: a shorter value is filled with
// blanks on the right, a longer one is cut.
#pragma once

#include <QString>

inline QString fixedWidth(const QString &text, int width)
{
    if (text.size() >= width)
        return text.left(width);
    return text + QString(width - text.size(), u' ');
}
