// The room check shared by the marker commands and the rotation commands.
#include "points/room.h"

#include "kernel/chartpoint.h"

using namespace Qt::StringLiterals;

bool hasRoom(const AppState &state, Platform &platform)
{
    // The next point goes to lastPoint + 1, which must still be a slot.
    constexpr int lastSlot = kPointSlots - 1;
    if (state.lastPoint < lastSlot)
        return true;
    platform.beep();
    platform.messageBox(u"設定できるマーカの数は"_s + QString::number(lastSlot) + u"番までです"_s,
                        u"Tarquil"_s, Platform::StyleStop);
    return false;
}
