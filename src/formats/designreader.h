// Reads a design document (see designjson.h): bytes in, a whole Design or a
// refusal that names the file and what is wrong out, never half a design.
// Nothing else changes; the program applies the design only when it is
// whole.
#pragma once

#include "formats/design.h"
#include "formats/designfile.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace formats {

// The program's own checks of the values it reads, the same as when they
// are typed: a frequency above 0 and a usable Zo, a point that reads back
// finite in every notation (and whose exact value agrees with its gamma), a
// cursor value the cursor window would draw. Each gives an empty text for a
// value the program takes, or why it does not; the reader says where. An
// empty function takes everything. They run once the document is whole and
// obeys designProblem(), so they see only finite numbers in those ranges.
struct DesignChecks
{
    std::function<std::string(double frequencyHz, rf::Complex zo)> conditions;
    std::function<std::string(const DesignPoint &point, rf::Complex zo)> point;
    std::function<std::string(CursorKind kind, float value)> cursor;
};

struct DesignResult
{
    std::optional<Design> design;
    DesignError error; // meaningful only without a design

    explicit operator bool() const { return design.has_value(); }
};

// `fileName` names the file in messages; a path is fine, only its last part
// is shown.
DesignResult readDesign(QByteArrayView bytes, const QString &fileName,
                        const DesignChecks &checks = {});
// Reads the file at `path` (refusing one over 16 MiB before reading it) and
// then its bytes as above.
DesignResult readDesignFile(const QString &path, const DesignChecks &checks = {});

} // namespace formats
