// The name of an undo step, from what it changed: "erase marker 3",
// "marker 4", "frequency", "SWR cursor". The Undo and Redo items show it.
#pragma once

#include "formats/design.h"

#include <QString>

#include <cstddef>

namespace document {

// `before` and `after` are the designs either side of the step; the kept
// counts are the figures on the chart that no design field records (the
// constant curves and their erasures).
QString stepName(const formats::Design &before, std::size_t keptBefore,
                 const formats::Design &after, std::size_t keptAfter);

} // namespace document
