/*
 * Undo applies the before state and redo the after state, except the first redo, from
 * QUndoStack::push, which made_ skips.
 */
#include "PlanChangeCommand.h"

#include <utility>

namespace fq {

PlanChangeCommand::PlanChangeCommand(const QString& text, PlanChange change, Apply apply)
    : QUndoCommand(text), change_(std::move(change)), apply_(std::move(apply)) {}

void PlanChangeCommand::undo() {
    apply_(change_.scope, change_.after, change_.before);
    made_ = false;
}

void PlanChangeCommand::redo() {
    if (!std::exchange(made_, true)) apply_(change_.scope, change_.before, change_.after);
}

}  // namespace fq
