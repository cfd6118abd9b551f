// Every text the band response shows, in one place.
#pragma once

#include "band/bandspan.h"
#include "network/response.h"

#include <QString>

namespace band {

QString quantityName(Quantity quantity); // "SWR", "Return loss (dB)", "|Γ|"
// "1.02 GHz: SWR 1.23, RL 19.3 dB, |Γ| 0.108, Z 48.1 +j10.2 Ω"; "1.02 GHz: no value".
QString readoutText(double hz, const network::Sample &sample, Quantity quantity);
// Shown instead of band edges when there is nothing to evaluate.
// "Point 2", or "Preview of point 3" for the point a preview would add.
QString networkName(int pointIndex, bool preview);
QString noPointText();     // no point on the chart
QString noNetworkText();   // the active point's path does not read as a network
QString bandWindowTitle(); // "Band response"
QString menuCaption();     // "Band response..."
QString exportCaption();   // "Export..."
QString exportDialogCaption();
QString exportSuggestedName(); // "band.csv"
QString exportFilter();        // CSV or Touchstone
QString notSavedText(const QString &path);
QString nothingToExportText();

} // namespace band
