// The undo steps of the design as a command sees them. A change a user
// makes (a marker, a rotation, an erase, a new frequency) becomes one step
// when it ends; a command that changes the design in several moves (adding
// a whole matching network) opens a step around them so that one Undo takes
// them all back. Steps nest: only the outermost one counts.
#pragma once

#include <QString>

class DesignSteps
{
public:
    virtual ~DesignSteps() = default;
    virtual void beginStep() = 0;
    // `name` names the step on the Undo item ("Undo <name>"); an empty one
    // lets the name follow from what changed.
    virtual void endStep(const QString &name = {}) = 0;
};

// One step for the lifetime of a scope.
class DesignStepScope
{
public:
    explicit DesignStepScope(DesignSteps &steps, QString name = {})
        : steps_(steps), name_(std::move(name))
    {
        steps_.beginStep();
    }
    ~DesignStepScope() { steps_.endStep(name_); }
    DesignStepScope(const DesignStepScope &) = delete;
    DesignStepScope &operator=(const DesignStepScope &) = delete;

private:
    DesignSteps &steps_;
    QString name_;
};
