/*
 * Looks up the state's current rotation code in the element table and builds the dialog for it,
 * which the caller then owns.
 */
#include "rotation/elementwindow.h"

#include "kernel/appstate.h"
#include "points/workbench.h"
#include "rotation/elements.h"
#include "rotation/setrotate.h"
#include "rotation/setrotate2.h"
#include "rotation/setrotate3.h"

namespace rotation {

std::unique_ptr<QDialog> makeElementWindow(Workbench &bench)
{
    const RotationElement *element = findRotationElement(bench.state.rotationState.opCode);
    // A code with no table entry gives null and takes the single-element window too.
    switch (element ? element->window : ElementWindow::Single) {
    case ElementWindow::Line:
        return std::make_unique<SetRotate3>(bench);
    case ElementWindow::Pair:
        return std::make_unique<SetRotate2>(bench);
    case ElementWindow::Single:
        break;
    }
    return std::make_unique<SetRotateDialog>(bench);
}

} // namespace rotation
