// Which menu commands draw or erase a constant curve, and what the curve
// is: the state record keeps no curve, so the history learns it from the
// command that drew it.
#pragma once

#include "formats/design.h"

#include <QString>

#include <optional>

namespace document {

struct CurveCommand
{
    formats::CurveKind kind;
    bool erase;
};

std::optional<CurveCommand> curveCommand(const QString &commandId);

} // namespace document
