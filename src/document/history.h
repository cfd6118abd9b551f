// The undo history of the design: each change a user makes is one step, a
// snapshot of the design before and after it (32 points at most, so a copy
// is cheap). Steps are found rather than announced: every menu command and
// every click on the chart runs inside a step, and a change found when the
// step ends (or when a condition box commits outside any command) is
// pushed, named after what changed. Undo and Redo put a snapshot back
// whole and redraw.
#pragma once

#include "chart/chartsurface.h"
#include "document/designstate.h"
#include "kernel/designsteps.h"

#include <QObject>
#include <QUndoStack>

#include <cstddef>
#include <vector>

struct Workbench;

namespace document {

struct Snapshot
{
    DesignFields fields;
    std::vector<formats::DesignCurve> curves; // the constant curves as a file keeps them
    std::vector<ChartSurface::Figure> kept;   // what the chart keeps drawn of them
};

class DesignHistory : public QObject, public DesignSteps
{
    Q_OBJECT
public:
    explicit DesignHistory(Workbench &bench);
    ~DesignHistory() override;

    // Takes the state as it is as the start of the history (after the
    // window's first Clear).
    void reset();

    void beginStep() override;
    void endStep(const QString &name = {}) override;
    // Ends the step of a menu command; `commandId` tells a constant curve
    // drawn or erased, which the state record does not keep.
    void endCommand(const QString &commandId);
    // Outside a step: records what changed since the last one (a condition
    // box committed on leaving it). Inside one or while a modal window is
    // open it waits for the step's end.
    void checkpoint();
    bool inStep() const { return depth_ > 0; }

    void undo();
    void redo();
    QUndoStack &stack() { return stack_; }

    // The design as a file would hold it now.
    formats::Design design() const;
    // Replaces the whole design in one step named `name`: the points,
    // conditions, chart type, cursors and constant curves, then redraws.
    void replaceDesign(const formats::Design &design, const QString &name);

    // Puts a snapshot back and redraws (what an undone or redone step does).
    void apply(const Snapshot &snapshot);

Q_SIGNALS:
    // Something was pushed, undone or redone.
    void changed();

private:
    Snapshot current() const;
    // Pushes what changed since the baseline as a step; a move of the
    // active point alone (picking a point in the list) is followed, not
    // recorded. Between commands
    // (`endOfCommand` false) figures that a redraw took off the chart are
    // followed rather than recorded.
    void record(const QString &name, bool endOfCommand);
    // Whether the design as last saved (the stack's clean state) had curves.
    bool cleanStateHasCurves() const;
    void refreshWindow();

    Workbench &bench_;
    QUndoStack stack_;
    Snapshot baseline_;
    std::vector<formats::DesignCurve> curves_;
    int depth_ = 0;
    bool applying_ = false;
};

} // namespace document
