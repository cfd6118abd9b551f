// The point list of a design as CSV, for a spreadsheet or a report: one row
// per point with its number, label and parent, and its value in every
// notation of the marker list, worked out with the program's own
// conversions against the design's Zo.
//
// Numbers are written in full: the shortest text that reads back to the
// same double, with '.' as the decimal point whatever the locale; a value
// that is not finite leaves its cell empty. Rows end in CR LF, labels are
// quoted as RFC 4180 says when they need it, and the text is UTF-8. A label
// that a spreadsheet would run as a formula (one starting with =, +, -, @,
// a tab or a CR that is not a plain number) gets a leading apostrophe.
#pragma once

#include "formats/design.h"
#include "formats/designfile.h"

#include <QByteArray>
#include <QString>

namespace formats {

// `piValue` and `radToDeg` are the program's own (AppState), so that angles
// agree with the marker list to the last bit.
QByteArray pointListCsv(const Design &design, double piValue, double radToDeg);

// Writes the list at `path` in one step; a failed write leaves the old file
// as it was.
SaveResult exportPointList(const QString &path, const Design &design, double piValue,
                           double radToDeg);

} // namespace formats
