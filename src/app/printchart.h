// The Print command: the window arranged for the printout (the point list
// beside the chart, the panels that do not belong on paper hidden), one page
// on the printer or, with none, saved as a PDF file, then the full redraw.
#pragma once

class QPainter;
class QRect;
struct Workbench;

namespace app {

// The surface point where the printed point list starts, right of the chart
// and below the operating-conditions panel.
inline constexpr float kListX = 1.1f;
inline constexpr float kListY = 0.622f;

// The "Print" command.
void printChart(Workbench &bench);

// Writes one line per point on the surface, each starting at the current
// point's x; the active point stays active and selected in the list.
void listPointsOnSurface(Workbench &bench);

// Arranges the window for the printout and draws its picture onto `page`,
// the chart at the page's resolution. The window stays arranged until the
// full redraw that ends the command.
void drawPage(Workbench &bench, QPainter &painter, const QRect &page);

} // namespace app
