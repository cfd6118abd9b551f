// The band response in the soak: opening and closing its window, typing
// into its boxes and choosing what it plots, and what must hold while it is
// open or closed.
#pragma once

#include "soakvalues.h"

#include <QString>

#include <functional>

struct AppState;

namespace band {
class BandResponse;
}

namespace soak {

// One random band action; `note` is told what it did.
void bandAction(band::BandResponse &band, Values &values,
                const std::function<void(const QString &)> &note);

// Empty while the window and its locus agree with the points, else what broke.
QString brokenBandInvariant(const AppState &state, const band::BandResponse &band);

} // namespace soak
