// The main window's commands. Each runs inside a guard that ends it
// silently at the first error; what it changed before stays in memory and is
// saved by the next save. Every change is saved at once; a save that fails
// is no such error: it ends nothing, and is told.
#include <QCursor>
#include <QItemSelectionModel>
#include <QListView>
#include <QTreeView>

#include "Dialogs.h"
#include "ErrorLog.h"
#include "FolderListModel.h"
#include "FolderMarker.h"
#include "ProjectTreeModel.h"
#include "TaskTreeFilter.h"
#include "foldername.h"
#include "uAbout.h"
#include "uMain.h"
#include "uTask.h"
#include "undo/PlanScope.h"

namespace fq {
namespace {

// A name of only spaces counts as blank. A name that is not blank is stored as typed, surrounding
// spaces included.
bool IsBlank(const QString& text) { return text.trimmed().isEmpty(); }

// The bytes of the std::string are read as UTF-8.
QString ToQt(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Every menu command passes through here. Because catch (...) takes exceptions of any type, none
// reaches the event loop. RecordChange pushes its history entry before it rethrows, so a command
// that fails partway still leaves its partial change undoable.
void TfrmMain::RunCommand(const std::function<void()>& command) {
    const BusyScope busy(*this);
    PlanMayChange();
    try {
        command();
    } catch (...) {
        // A command tells nothing of its errors.
    }
}

const TreeNodeData* TfrmMain::SelectedNode() const {
    const QModelIndexList selected = vtTree->selectionModel()->selectedRows();
    // Only the first selected row counts. The result is null when nothing is selected in the tree.
    return selected.isEmpty() ? nullptr : TreeFilter->NodeData(selected.first());
}

// The project of a project node, or the project holding a task node's task;
// nothing when the plan has neither.
TSFProject* TfrmMain::FindProject(const TreeNodeData& node) {
    // Both a project's ID and a task's ID lead to the index of the project. The bounds check
    // rejects -1 as well as any index past Count.
    const int index = manager_.Projects.IndexOfProjectOrTask(node.ID.toStdString());
    return index >= 0 && index < manager_.Projects.Count() ? &manager_.Projects.Items(index) : nullptr;
}

TSFTask* TfrmMain::FindTask(const TreeNodeData& node) {
    TSFProject* project = FindProject(node);
    if (project == nullptr) return nullptr;
    const int index = project->Tasks.IndexOfTask(node.ID.toStdString());
    // A negative index means the project holds no task with this ID.
    return index >= 0 ? &project->Tasks.Items(index) : nullptr;
}

// The result is null in three cases: nothing is selected (the message is shown), a project is
// selected (no message), or the plan no longer holds the selected task. Callers simply return on
// null.
TSFTask* TfrmMain::TaskToAddTo(const char* noSelectionMessage) {
    const TreeNodeData* node = SelectedNode();
    if (node == nullptr) {
        Message(noSelectionMessage);
        return nullptr;
    }
    return node->IsProject ? nullptr : FindTask(*node);
}

// The plan's question before deleting a task with children, asked in this window.
ConfirmHandler TfrmMain::ConfirmInWindow() {
    // The handler captures this, so it may be called only while the window exists.
    return [this](const std::string& question) {
        return services_.dialogs.Confirm(this, QStringLiteral("Confirm"), QString::fromStdString(question));
    };
}

// The text is read as Latin-1.
void TfrmMain::Message(const char* text) { services_.dialogs.ShowMessage(this, QString::fromLatin1(text)); }

void TfrmMain::actNewProjectExecute() {
    RunCommand([this] {
        QString name;
        if (!services_.dialogs.InputQuery(this, QStringLiteral("Adding New Project"), QStringLiteral("Enter Project Name"), name))
            return;
        // Cancelling the dialog and entering a blank name both end the command without a change or
        // a message.
        if (IsBlank(name)) return;
        std::string id;
        // The scope starts empty because the project does not exist yet. Its ID is known only
        // inside the change, and it is added to the scope there. The same id is carried out to
        // select the new node once FillTree has rebuilt the tree.
        RecordChange(QStringLiteral("Add Project"), {}, [&](PlanScope& scope) {
            id = manager_.AddProject(name.toStdString());
            scope.AddWholeProject(id);
        });
        FillTree();
        SelectInTree(ToQt(id));
        SavePlan();
    });
}

void TfrmMain::actAddTaskExecute() {
    RunCommand([this] {
        const TreeNodeData* node = SelectedNode();
        if (node == nullptr) return Message("You should select a project before adding a task.");
        // The selected node, project or task, becomes the new task's parent. Its ID is copied
        // before the dialog runs.
        const QString parentId = node->ID;
        TSFProject* project = FindProject(*node);
        if (project == nullptr) return;
        QString name;
        if (!services_.dialogs.InputQuery(this, QStringLiteral("Adding Task to Project "), QStringLiteral("Enter Task Name"), name))
            return;
        if (IsBlank(name)) return;
        // The project is in the scope from the start, so its state before the addition is
        // recorded. The new task joins the scope once AddTask has given it an ID.
        PlanScope projectFields;
        projectFields.AddProject(project->ID);
        std::string id;
        RecordChange(QStringLiteral("Add Task"), std::move(projectFields), [&](PlanScope& scope) {
            id = project->AddTask(name.toStdString(), parentId.toStdString());
            scope.AddTask(project->ID, id);
        });
        FillTree();
        SelectInTree(ToQt(id));
        SavePlan();
    });
}

void TfrmMain::actAddFolderExecute() {
    RunCommand([this] {
        TSFTask* task = TaskToAddTo("You should select a task before adding a folder.");
        if (task == nullptr) return;
        // The ID is copied so that it can reselect the task after vtTreeClick.
        const std::string taskId = task->ID;
        const QString folder = services_.dialogs.BrowseForFolder(this, QStringLiteral("Select Folder"));
        // An empty path from a cancelled dialog records nothing. Unlike Add File, the list is
        // still refreshed, the task reselected and the plan saved.
        if (!folder.isEmpty())
            RecordChange(QStringLiteral("Add Folder"), ScopeOfTask(taskId), [&](PlanScope&) {
                // Failures to mark the folder are reported but do not end the command.
                ReportMarkingFailures(task->AddFolder(folder.toStdString(),
                                                      platform::FolderDisplayName(folder.toStdString()), services_.marker));
            });
        vtTreeClick();
        SelectInTree(ToQt(taskId));
        SavePlan();
    });
}

void TfrmMain::actAddFileExecute() {
    RunCommand([this] {
        TSFTask* task = TaskToAddTo("You should select a task before adding a file.");
        if (task == nullptr) return;
        const std::string taskId = task->ID;
        const QString file = services_.dialogs.OpenFileName(this, QString());
        // Only a chosen file refreshes the list and reselects the task, while SavePlan runs in
        // either case.
        if (!file.isEmpty()) {
            RecordChange(QStringLiteral("Add File"), ScopeOfTask(taskId), [&](PlanScope&) {
                ReportMarkingFailures(task->AddItem(file.toStdString(), FileCaption(file.toStdString()), services_.marker));
            });
            vtTreeClick();
            SelectInTree(ToQt(taskId));
        }
        SavePlan();
    });
}

// Goes through the selected entries in list order. A task entry deletes that
// one task and ends the command; folder and file entries are detached from
// the selected task, all of them in one run, and the list is refilled last.
void TfrmMain::actRemoveExecute() {
    RunCommand([this] {
        const TreeNodeData* node = SelectedNode();
        if (node == nullptr) return;
        // selectedIndexes has no guaranteed order, so the smallest row is looked for to find the
        // topmost entry.
        const QModelIndexList selected = lvFolders->selectionModel()->selectedIndexes();
        if (selected.isEmpty()) return;
        const auto first = std::min_element(selected.begin(), selected.end(),
                                            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
        // When the topmost row has no record, nothing is removed.
        if (ListModel->Record(first->row()) == nullptr) return;
        std::vector<TFolderRecord> records;
        // The selection is gathered by scanning rows, which puts the records in list order. Each
        // record is copied, so it stays valid while the task changes.
        for (int row = 0; row < ListModel->rowCount(); ++row)
            if (lvFolders->selectionModel()->isRowSelected(row)) records.push_back(*ListModel->Record(row));
        if (records.front().IsTask) return RemoveTask(*node, records.front().ID);
        const std::string nodeId = node->ID.toStdString();
        // Files and folders are detached only from a selected task. With a project selected, the
        // command does nothing.
        if (manager_.IsProjectId(nodeId)) return;
        std::string projectId;
        if (!manager_.FindTaskProject(nodeId, projectId)) return;
        RecordChange(QStringLiteral("Remove Items"), ScopeOfTask(nodeId), [&](PlanScope&) {
            TSFProject& project = manager_.Projects.Items(manager_.Projects.IndexOfProjectOrTask(projectId));
            TSFTask& task = project.Tasks.Items(project.Tasks.IndexOfTask(nodeId));
            for (const TFolderRecord& record : records) {
                // Folders are removed together with the marker, files without it.
                if (record.IsFolder)
                    task.RemoveFolder(task.IndexOfFolder(record.Path), services_.marker);
                else
                    task.RemoveFile(task.IndexOfFile(record.Path));
            }
        });
        vtTreeClick();
        SavePlan();
    });
}

void TfrmMain::actRemoveTaskExecute() {
    RunCommand([this] {
        const TreeNodeData* node = SelectedNode();
        if (node == nullptr) return Message("You should select a task before deleting it.");
        // Two different messages tell an empty selection apart from a selected project.
        if (node->IsProject) return Message("You should select a task (not project) before deleting it.");
        RemoveTask(*node, node->ID.toStdString());
    });
}

// The task of the node's project, with its descendants once confirmed; the
// project is selected afterwards.
void TfrmMain::RemoveTask(const TreeNodeData& node, const std::string& taskId) {
    // In actRemove the node is the tree's selected task, while taskId comes from the list entry.
    // The project is found through the node.
    TSFProject* project = FindProject(node);
    if (project == nullptr) return;
    // The ID is copied before the deletion, for selecting the project afterwards.
    const std::string projectId = project->ID;
    PlanScope tree;
    // The task and all its descendants are in the scope before anything is deleted, so the whole
    // subtree is recorded.
    tree.AddTaskTree(*project, taskId);
    RecordChange(QStringLiteral("Remove Task"), std::move(tree),
                 [&](PlanScope&) { project->DeleteTask(taskId, ConfirmInWindow(), services_.marker); });
    // The tree is refilled, the project selected and then vtTreeClick called, in that order, so
    // the list follows the new selection.
    FillTree();
    SelectInTree(ToQt(projectId));
    vtTreeClick();
    SavePlan();
}

void TfrmMain::actRemoveProjectExecute() {
    RunCommand([this] {
        const TreeNodeData* node = SelectedNode();
        if (node == nullptr) return Message("You should select a project before deleting it.");
        if (node->IsTask) return Message("You should select a project (not task) before deleting it.");
        // The question comes before FindProject, so the answer is checked against the plan as it
        // is after the dialog.
        if (!services_.dialogs.Confirm(this, QStringLiteral("Confirm"), QStringLiteral("Are you sure you want to delete selected project?")))
            return;
        if (FindProject(*node) == nullptr) return;
        const std::string projectId = node->ID.toStdString();
        PlanScope whole;
        whole.AddWholeProject(projectId);
        RecordChange(QStringLiteral("Remove Project"), std::move(whole),
                     [&](PlanScope&) { manager_.DeleteProject(projectId, services_.marker); });
        // The list is emptied before the tree is refilled, so it keeps no entries of the deleted
        // project.
        ListModel->Clear();
        FillTree();
        vtTreeClick();
        SavePlan();
    });
}

void TfrmMain::actEditExecute() {
    RunCommand([this] {
        const TreeNodeData* node = SelectedNode();
        if (node == nullptr) return Message("You should select a task before editing its properties.");
        // A selected project does nothing here, silently. Because double-clicking comes through
        // here too, a double-click on a project does nothing.
        if (node->IsProject) return;
        EditTask(node->ID.toStdString());
    });
}

void TfrmMain::EditTask(const std::string& taskId) {
    TfrmTask dialog(store_, services_.marker, this, clock_);
    dialog.SetTaskID(taskId);
    dialog.LoadTask();
    // Any result other than Accepted ends the method without recording a change.
    if (services_.dialogs.RunModal(dialog) != QDialog::Accepted) return;
    std::optional<MarkingFailures> stored;
    RecordChange(QStringLiteral("Edit Task"), ScopeOfTask(taskId), [&](PlanScope&) { stored = dialog.ApplyToTask(); });
    // Failures are reported and the plan saved only when ApplyToTask gave a result. Icons, tree
    // and list are refreshed either way.
    if (stored) {
        ReportMarkingFailures(*stored);
        SavePlan();
    }
    services_.marker.RefreshScreenIcons();
    FillTree();
    try {
        SelectInTree(ToQt(taskId));
    } catch (...) {
        // Not finding the task again leaves the tree as filled.
    }
    vtTreeClick();
}

void TfrmMain::Exit1Click() { close(); }

// This does not go through RunCommand: it neither calls PlanMayChange nor catches exceptions.
void TfrmMain::About1Click() {
    const BusyScope busy(*this);
    TfrmAbout about(services_.dialogs, this);
    services_.dialogs.RunModal(about);
}

// trigger does nothing while actEdit is disabled, so a double-click then has no effect.
void TfrmMain::vtTreeDblClick() { Actions.actEdit->trigger(); }

// The menu opens at the mouse cursor, for the first selected item, whatever
// asked for it.
void TfrmMain::lvFoldersContextPopup() {
    const BusyScope busy(*this);
    const QModelIndexList selected = lvFolders->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return;
    // The smallest row is the topmost selected entry, whatever order selectedIndexes gives.
    const auto first = std::min_element(selected.begin(), selected.end(),
                                        [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    const TFolderRecord* record = ListModel->Record(first->row());
    if (record == nullptr) return;
    // The cursor position is converted from screen coordinates to this window's coordinates.
    ShowItemMenu(this, ToQt(record->Path), mapFromGlobal(QCursor::pos()));
}

}  // namespace fq
