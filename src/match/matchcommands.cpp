/*
 * Offers the match window as a menu command. The row's action refers to the bench but owns its
 * loadOf, so the bench must outlive the command table.
 */
#include "match/matchcommands.h"

#include "kernel/appstate.h"
#include "kernel/platform.h"
#include "match/matchtexts.h"
#include "match/matchwindow.h"
#include "points/conditionpanel.h"
#include "points/workbench.h"

using namespace Qt::StringLiterals;

namespace match {

void matchToZo(Workbench &bench, const rotation::LoadOf &loadOf)
{
    // A menu click leaves the focus in a condition box: what was typed
    // there counts.
    bench.conditions.rereadConditions();
    const AppState &state = bench.state;
    // Without an active point inside the table there is no starting impedance, so no window opens.
    if (state.activePoint < 0 || state.activePoint > state.lastPoint)
        return;
    MatchWindow window(bench, loadOf);
    bench.platform.runModal(window);
}

CommandTable commands(Workbench &bench, rotation::LoadOf loadOf)
{
    return {{.id = u"MatchToZo"_s,
             .caption = QString::fromUtf16(text::kCommand),
             .menu = u"M_Rotate"_s,
             .group = u"MatchDash"_s,
             .run = [&bench, loadOf = std::move(loadOf)] { matchToZo(bench, loadOf); }}};
}

} // namespace match
