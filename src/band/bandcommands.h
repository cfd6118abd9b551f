// The band response's rows of the menu bar's table: Option ▸ Band
// response..., in a group of its own below the Option menu's items.
#pragma once

#include "kernel/command.h"

namespace band {

class BandResponse;

CommandTable commands(BandResponse &band);

} // namespace band
