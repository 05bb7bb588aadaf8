#pragma once
// A change of the plan in the window's history (QUndoStack): undoing it
// brings its part of the plan back to before, redoing it to after, each
// through what the window gives to apply it.
#include <QUndoCommand>

#include <functional>

#include "PlanChange.h"

namespace fq {

class PlanChangeCommand : public QUndoCommand {
public:
    using Apply = std::function<void(const PlanScope& scope, const PlanPart& from, const PlanPart& to)>;

    // The change is already made: the redo of its pushing does nothing.
    PlanChangeCommand(const QString& text, PlanChange change, Apply apply);

    void undo() override;
    void redo() override;

private:
    PlanChange change_;
    Apply apply_;
    bool made_ = true;
};

}  // namespace fq
