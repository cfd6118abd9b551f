// Writes a design as its JSON document (see designjson.h) and saves it as a
// file in one step. What is written reads back to the same design, bit for
// bit.
#pragma once

#include "formats/design.h"
#include "formats/designfile.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QString>

namespace formats {

// The document of a design that designProblem() accepts. Indented is the
// form for people to read; Compact is smaller.
QByteArray designJson(const Design &design,
                      QJsonDocument::JsonFormat format = QJsonDocument::Indented);

// Saves the design at `path`: indented, or compact when the indented text
// would pass the reader's 16 MiB (a large embedded measurement). Refused,
// and nothing written, for a design designProblem() refuses or one too
// large either way; a failed write leaves the old file as it was.
SaveResult saveDesign(const QString &path, const Design &design);

} // namespace formats
