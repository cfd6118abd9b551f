#include "rotation/elementwindow.h"

#include "kernel/appstate.h"
#include "points/workbench.h"
#include "rotation/locus.h"
#include "rotation/setrotate.h"
#include "rotation/setrotate2.h"
#include "rotation/setrotate3.h"

using namespace Qt::StringLiterals;

namespace rotation {

std::unique_ptr<QDialog> makeElementWindow(Workbench &bench)
{
    const QString code = bench.state.rotationState.opCode;
    if (isLineCode(code))
        return std::make_unique<SetRotate3>(bench);
    if (code == u"PZ"_s || code == u"SY"_s)
        return std::make_unique<SetRotate2>(bench);
    return std::make_unique<SetRotateDialog>(bench);
}

} // namespace rotation
