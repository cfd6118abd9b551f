#include "document/history.h"

#include "chart/palette.h"
#include "document/curvecommands.h"
#include "document/stepname.h"
#include "points/conditionpanel.h"
#include "points/erasemarker.h"
#include "points/markerpanel.h"
#include "points/simplecombo.h"
#include "points/workbench.h"

#include <QAction>
#include <QApplication>
#include <QUndoCommand>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace document {

namespace {

// A step the user made: the design is already in its after state when it is
// pushed, so the first redo (QUndoStack's push) does nothing.
class SnapshotStep : public QUndoCommand
{
public:
    SnapshotStep(DesignHistory &history, Snapshot before, Snapshot after, const QString &name)
        : QUndoCommand(name), history_(history), before_(std::move(before)),
          after_(std::move(after))
    {
    }
    void undo() override { history_.apply(before_); }
    // A point picked since: the design either side of the current place in
    // the history has it active, so Undo then Redo lands where it started.
    void followActiveAfter(std::int16_t active) { after_.fields.activePoint = active; }
    void followActiveBefore(std::int16_t active) { before_.fields.activePoint = active; }
    bool hasCurvesBefore() const { return !before_.curves.empty(); }
    bool hasCurvesAfter() const { return !after_.curves.empty(); }
    // The curves went off the chart with a full redraw (a resize): no step
    // brings them back.
    void forgetCurves()
    {
        for (Snapshot *s : {&before_, &after_}) {
            s->curves.clear();
            s->kept.clear();
        }
    }
    void redo() override
    {
        if (pushed_)
            history_.apply(after_);
        pushed_ = true;
    }

private:
    DesignHistory &history_;
    Snapshot before_;
    Snapshot after_;
    bool pushed_ = false;
};

// Every command on the stack is a SnapshotStep.
SnapshotStep *stepAt(const QUndoStack &stack, int index)
{
    return static_cast<SnapshotStep *>(const_cast<QUndoCommand *>(stack.command(index)));
}

// Whether two designs differ in more than the active point.
bool sameBesidesActive(formats::Design a, const formats::Design &b)
{
    a.activePoint = b.activePoint;
    return formats::identical(a, b);
}

formats::Design designOfSnapshot(const Snapshot &snapshot)
{
    AppState state;
    putFields(state, snapshot.fields);
    return designOf(state, snapshot.curves);
}

void setEnabled(QWidget &window, const QString &name, bool enabled)
{
    if (QAction *action = window.findChild<QAction *>(name))
        action->setEnabled(enabled);
}

void setChecked(QWidget &window, const QString &name, bool checked)
{
    if (QAction *action = window.findChild<QAction *>(name))
        action->setChecked(checked);
}

} // namespace

DesignHistory::DesignHistory(Workbench &bench) : bench_(bench)
{
    connect(&stack_, &QUndoStack::indexChanged, this, &DesignHistory::changed);
    connect(&stack_, &QUndoStack::cleanChanged, this, &DesignHistory::changed);
}

DesignHistory::~DesignHistory()
{
    // The stack tells of its clearing as it goes, when the window is gone.
    disconnect(&stack_, nullptr, this, nullptr);
}

void DesignHistory::reset()
{
    stack_.clear();
    curves_.clear();
    baseline_ = current();
    Q_EMIT changed();
}

Snapshot DesignHistory::current() const
{
    return {fieldsOf(bench_.state), curves_, bench_.surface.keptFigures()};
}

formats::Design DesignHistory::design() const
{
    // A full redraw since the last step (a resize) took every curve off the
    // chart; the design follows the chart before the next step notes it.
    if (bench_.surface.keptFigures().empty() && !baseline_.kept.empty())
        return designOf(bench_.state, {});
    return designOf(bench_.state, curves_);
}

void DesignHistory::beginStep()
{
    if (depth_++ == 0)
        record({}, false);
}

void DesignHistory::endStep(const QString &name)
{
    if (depth_ == 0 || --depth_ > 0)
        return;
    record(name, true);
}

void DesignHistory::endCommand(const QString &commandId)
{
    if (depth_ == 1) {
        const std::optional<CurveCommand> curve = curveCommand(commandId);
        const AppState &state = bench_.state;
        const bool drawn = bench_.surface.keptFigures().size() > baseline_.kept.size();
        if (curve && drawn && state.activePoint >= 0 && state.activePoint <= state.lastPoint) {
            const formats::DesignCurve c{curve->kind, state.points[state.activePoint].gamma};
            if (curve->erase)
                eraseCurve(curves_, c, state.zo);
            else
                drawCurve(curves_, c);
        }
    }
    endStep();
}

void DesignHistory::checkpoint()
{
    if (depth_ > 0 || applying_ || QApplication::activeModalWidget())
        return;
    record({}, false);
}

void DesignHistory::record(const QString &name, bool endOfCommand)
{
    const std::size_t kept = bench_.surface.keptFigures().size();
    if (kept < baseline_.kept.size()) {
        // Figures went off the chart with a full redraw: their curves with them.
        if (kept == 0)
            curves_.clear();
        if (!endOfCommand) {
            // A resize between commands: the chart as it is now is the start,
            // and no step brings back the curves it took off.
            const bool savedHadCurves = cleanStateHasCurves();
            baseline_.kept = bench_.surface.keptFigures();
            baseline_.curves = curves_;
            if (kept == 0) {
                // A saved design with curves is one no Undo comes back to.
                if (savedHadCurves)
                    stack_.resetClean();
                for (int i = 0; i < stack_.count(); ++i)
                    stepAt(stack_, i)->forgetCurves();
            }
        }
    }
    Snapshot after = current();
    const formats::Design before = designOfSnapshot(baseline_);
    const formats::Design now = design();
    if (sameBesidesActive(before, now) && after.kept.size() <= baseline_.kept.size()) {
        // Only the active point moved, or nothing: no step.
        const std::int16_t active = after.fields.activePoint;
        baseline_ = std::move(after);
        const int index = stack_.index();
        if (index > 0)
            stepAt(stack_, index - 1)->followActiveAfter(active);
        if (index < stack_.count())
            stepAt(stack_, index)->followActiveBefore(active);
        return;
    }
    const QString text =
        name.isEmpty() ? stepName(before, baseline_.kept.size(), now, after.kept.size()) : name;
    Snapshot before_ = baseline_;
    baseline_ = after;
    stack_.push(new SnapshotStep(*this, std::move(before_), std::move(after), text));
}

bool DesignHistory::cleanStateHasCurves() const
{
    const int clean = stack_.cleanIndex();
    if (clean < 0)
        return false;
    if (clean == stack_.index())
        return !baseline_.curves.empty();
    if (clean > 0)
        return stepAt(stack_, clean - 1)->hasCurvesAfter();
    return stack_.count() > 0 && stepAt(stack_, 0)->hasCurvesBefore();
}

void DesignHistory::undo()
{
    if (depth_ > 0 || QApplication::activeModalWidget())
        return;
    record({}, false);
    stack_.undo();
}

void DesignHistory::redo()
{
    if (depth_ > 0 || QApplication::activeModalWidget())
        return;
    record({}, false);
    stack_.redo();
}

void DesignHistory::refreshWindow()
{
    AppState &state = bench_.state;
    QWidget &window = bench_.window;
    if (state.lastPoint >= 0) {
        bench_.shell.enablePointMenus();
    } else {
        // Disabling the point menus empties the cursor lists: keep the design's.
        const std::int16_t swr = state.lastSwrCursor;
        const std::int16_t q = state.lastQCursor;
        bench_.shell.disablePointMenus();
        state.lastSwrCursor = swr;
        state.lastQCursor = q;
    }
    setEnabled(window, u"EraseSWRCircle"_s, state.lastSwrCursor >= 0);
    setEnabled(window, u"EraseQcursor"_s, state.lastQCursor >= 0);
    const int type = int(state.chartType);
    setChecked(window, u"Z_chart"_s, type == 0);
    setChecked(window, u"Y_chart"_s, type == 1);
    setChecked(window, u"I_chart"_s, type == 2);
    bench_.conditions.showFrequency();
    bench_.conditions.refreshZoDisplay();
    Q_EMIT bench_.conditions.qCursorAllowed(state.zo.im == 0.0);
    bench_.markers.clearList();
    bench_.shell.redrawAtRatio(0.0);
    // A window too small to draw in is not redrawn; the list follows anyway.
    if (bench_.markers.markerList->count() != state.lastPoint + 1)
        points::relistPoints(bench_);
}

void DesignHistory::apply(const Snapshot &snapshot)
{
    applying_ = true;
    putFields(bench_.state, snapshot.fields);
    curves_ = snapshot.curves;
    const std::uint64_t starts = bench_.surface.starts();
    refreshWindow();
    bench_.surface.keepFiguresAfterRedraw(starts, snapshot.kept);
    baseline_ = current();
    applying_ = false;
}

void DesignHistory::replaceDesign(const formats::Design &design, const QString &name)
{
    record({}, false);
    applying_ = true;
    Snapshot before = baseline_;
    putDesign(bench_.state, design);
    curves_.clear();
    const std::uint64_t starts = bench_.surface.starts();
    refreshWindow();
    bench_.surface.keepFiguresAfterRedraw(starts, {}); // the old design's go
    for (const formats::DesignCurve &curve : design.curves) {
        chart::drawConstantCurve(bench_.surface, bench_.state.zo, chartCurve(curve.kind),
                                 curveValue(curve.kind, curve.through, bench_.state.zo),
                                 chart::kLightGrey);
        drawCurve(curves_, curve);
    }
    baseline_ = current();
    applying_ = false;
    stack_.push(new SnapshotStep(*this, std::move(before), baseline_, name));
}

} // namespace document
