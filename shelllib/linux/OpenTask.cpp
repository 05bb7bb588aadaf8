/*
 * Decides what "Task Properties" does for the items a file manager hands over, and carries it out.
 * TaskOfferFor checks the items in a fixed order and stops at the first refusal. OpenTaskOf adds
 * the registered program and starts it through the StartProgram it is given. ChooseTaskProperties
 * then passes a refusal's text to TellUser. Starting and telling are passed in, so each caller
 * picks how a program starts and how a message is shown.
 */
#include "OpenTask.h"

#include <utility>

#include "TaskLaunch.h"
#include "fileattributes.h"

namespace fennquill {

// The checks run in this order and stop at the first that fails. Two paths give NotOneItem
// whatever they are, and a path that is no folder gives NotAFolder before any marker is read.
TaskOffer TaskOfferFor(const std::vector<std::string>& items) {
    if (items.size() != 1) return {{}, OpenOutcome::NotOneItem};
    if (!platform::IsExistingDirectory(items.front())) return {{}, OpenOutcome::NotAFolder};
    std::string taskId = MarkedTaskId(items.front());
    if (taskId.empty()) return {{}, OpenOutcome::NotMarked};
    if (!IsHandOverSafe(taskId)) return {{}, OpenOutcome::UnsafeTaskId};
    // Only a non-empty TaskId that the hand-over check accepts gets here, so Offered() is true
    // exactly when refusal is still Started.
    return {std::move(taskId), OpenOutcome::Started};
}

OpenOutcome OpenTaskOf(const std::vector<std::string>& items, const StartProgram& start) {
    const TaskOffer offer = TaskOfferFor(items);
    if (!offer.Offered()) return offer.refusal;
    // The program is looked up only after an offer, so a refusal of the items is reported ahead of
    // NoProgram.
    const std::string program = RegisteredProgram();
    if (program.empty()) return OpenOutcome::NoProgram;
    // The TaskId is the program's only argument, and a false from start becomes StartFailed.
    return start(program, offer.taskId) ? OpenOutcome::Started : OpenOutcome::StartFailed;
}

OpenOutcome ChooseTaskProperties(const std::vector<std::string>& items, const StartProgram& start, const TellUser& tell) {
    const OpenOutcome outcome = OpenTaskOf(items, start);
    // Started has no text and is the only outcome kept from tell. The result of tell itself is not
    // looked at.
    if (outcome != OpenOutcome::Started) tell(OutcomeText(outcome));
    return outcome;
}

std::string OutcomeText(OpenOutcome outcome) {
    switch (outcome) {
        case OpenOutcome::Started: return {};
        case OpenOutcome::NotOneItem: return "Task Properties needs exactly one folder.";
        case OpenOutcome::NotAFolder: return "Task Properties needs a folder.";
        case OpenOutcome::NotMarked: return "The folder is not marked with a task.";
        case OpenOutcome::UnsafeTaskId: return "The folder's task marker holds a TaskId that is not handed over.";
        case OpenOutcome::NoProgram: return "Fennquill has not been started yet, so the program to open is not known.";
        case OpenOutcome::StartFailed: return "Fennquill could not be started.";
    }
    // Reached only for a value that matches none of the named outcomes, such as an integer cast to
    // OpenOutcome; it gives "".
    return {};
}

}  // namespace fennquill
