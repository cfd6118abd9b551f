#include "rotation/elementwindow.h"

#include "app/appstate.h"
#include "app/workbench.h"
#include "rotation/locus.h"
#include "rotation/setrotate.h"

using namespace Qt::StringLiterals;

namespace rotation {

std::unique_ptr<QDialog> makeElementWindow(Workbench &bench)
{
    const QString code = bench.state.rotationState.opCode;
    if (isLineCode(code))
        return nullptr; // SetRotate3
    if (code == u"PZ"_s || code == u"SY"_s)
        return nullptr; // SetRotate2
    return std::make_unique<SetRotateDialog>(bench);
}

} // namespace rotation
