// The window's history of changes to the plan: each change is recorded as
// it is made, and undone or redone on the plan as it is by then.
#include <QUndoStack>

#include <exception>
#include <optional>

#include "ErrorLog.h"
#include "FolderListModel.h"
#include "uMain.h"
#include "undo/PartRestore.h"
#include "undo/PlanChange.h"
#include "undo/PlanChangeCommand.h"

namespace fq {

// Every change to the plan is recorded through this method, and the change may add to the scope it
// is given.
void TfrmMain::RecordChange(const QString& text, PlanScope scope, const std::function<void(PlanScope& scope)>& change) {
    PlanMayChange();
    ChangeRecording recording(manager_, std::move(scope));
    // This runs on both the normal and the thrown path, so whatever was changed before an error
    // still gets a history entry, and then the error travels on. When Finish gives nothing, no
    // entry is pushed.
    const auto remember = [&] {
        std::optional<PlanChange> made = recording.Finish(manager_);
        if (!made) return;
        History->push(new PlanChangeCommand(text, std::move(*made),
                                            [this](const PlanScope& part, const PlanPart& from, const PlanPart& to) {
                                                ApplyFromHistory(part, from, to);
                                            }));
    };
    try {
        change(recording.Scope());
    } catch (...) {
        remember();
        throw;
    }
    remember();
}

void TfrmMain::ApplyFromHistory(const PlanScope& scope, const PlanPart& from, const PlanPart& to) {
    const BusyScope busy(*this);
    PlanMayChange();
    // The store is refreshed before the part is restored.
    store_.Refresh();
    // Only std::exception is caught. The error is reported, and the icons, views and file are
    // still brought up to date.
    try {
        ReportMarkingFailures(RestorePart(manager_, scope, from, to, services_.marker));
    } catch (const std::exception& error) {
        ReportError(error);
    }
    services_.marker.RefreshScreenIcons();
    // The list is emptied before the views are refilled.
    ListModel->Clear();
    RefillViews();
    SavePlan();
}

// The scope is empty when no project holds a task with this ID. A project's own ID, for example,
// passes the project lookup but is not found among its tasks.
PlanScope TfrmMain::ScopeOfTask(const std::string& taskId) const {
    PlanScope scope;
    const int project = manager_.Projects.IndexOfProjectOrTask(taskId);
    if (project < 0 || project >= manager_.Projects.Count()) return scope;
    const TSFProject& holder = manager_.Projects.Items(project);
    if (holder.Tasks.IndexOfTask(taskId) >= 0) scope.AddTask(holder.ID, taskId);
    return scope;
}

}  // namespace fq
