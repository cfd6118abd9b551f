#include "rotation/rotationcommands.h"

#include "kernel/appstate.h"
#include "kernel/fixedtext.h"
#include "kernel/platform.h"
#include "points/conditionpanel.h"
#include "points/markerpanel.h"
#include "points/pointlist.h"
#include "points/room.h"
#include "points/simplecombo.h"
#include "points/workbench.h"
#include "rotation/elementwindow.h"

#include <QDialog>

namespace rotation {

void rotate(Workbench &bench, const RotationElement &element)
{
    // A menu click leaves the focus in a condition box: what was typed there
    // counts before Zo freezes with the new point.
    bench.conditions.rereadConditions();
    // The menu is disabled without points; a stray call has no start point.
    if (bench.state.activePoint < 0 || bench.state.activePoint > bench.state.lastPoint)
        return;
    if (!hasRoom(bench.state, bench.platform))
        return;
    bench.state.rotationState.opCode = fixedWidth(QString::fromUtf16(element.opCode), 2);
    startRotation(bench, QString::fromUtf16(element.title));
}

void startRotation(Workbench &bench, const QString &title)
{
    AppState &state = bench.state;
    RotationState &rs = state.rotationState;
    const std::int16_t savedActive = state.activePoint;
    rs.title = fixedWidth(title, 40);
    rs.titleLength = lengthField(title);
    rs.startIndex = state.activePoint;
    const QString caption = bench.markers.markerList->text();
    rs.startCaption = fixedWidth(caption, 30);
    rs.startCaptionLength = lengthField(caption);

    if (std::unique_ptr<QDialog> window = makeElementWindow(bench))
        bench.platform.runModal(*window);

    if (state.activePoint > savedActive) {
        const points::PointValues v =
            points::readPoint(state, state.activePoint, ValueKind::Impedance);
        bench.markers.listPoint(state.activePoint, v.first, v.second, ValueKind::Impedance);
    }
}

} // namespace rotation
