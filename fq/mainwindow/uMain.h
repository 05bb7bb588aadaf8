#pragma once
// The main window: the plan as a tree of projects and tasks above, the items
// of the node clicked last below; its start-up, its command-line branch and
// its shutdown.
#include <QMainWindow>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "MainActions.h"
#include "MovedFolderSearch.h"
#include "Overdue.h"
#include "PlanStore.h"
#include "WindowServices.h"
#include "uProject.h"

class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QSplitter;
class QToolBar;
class QTreeView;
class QUndoStack;

namespace fq {

class AutoSync;
class FolderListModel;
class MovedFolderFinder;
class PlanScope;
struct PlanPart;
class PlanFileWatcher;
class ProjectTreeModel;
class SaveFailureNotice;
class TaskHandoffServer;
class TaskTreeFilter;

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and runs the start-up sequence for these program
    // arguments (the program's own name not included), marking folders and
    // asking the user through services. The clock tells the tree and the
    // task dialog which tasks are overdue.
    TfrmMain(const QStringList& arguments, WindowServices services, QWidget* parent = nullptr, Clock clock = Now);
    ~TfrmMain() override;

    // False when the command-line branch ran: the window is never shown.
    bool ShowsMainWindow() const { return showsMainWindow_; }
    // True when the program should end once the start-up is done (the
    // command-line branch has run).
    bool EndRequested() const { return endRequested_; }
    // The plan, which the caller may change: the tree first copies the rest
    // of what it shows of the plan as filled.
    TSFProjectManager& Manager();

    // The tree, rebuilt from the plan with nothing selected.
    void FillTree();
    // Expands the path to the node of id and selects it; nothing when no
    // node carries id. A node the search hides ends the search first.
    void SelectInTree(const QString& id);

    // Saves the plan through the store, which first brings in what other
    // running copies saved; the views are filled again when it did. A failed
    // save is logged and shown until a save succeeds, and its failure given.
    std::optional<SaveFailure> SavePlan();

    // The search for attached folders that moved (MovedFolderFinder.h).
    MovedFolderFinder& MovedFolders() { return *movedFolders_; }

    // When the window syncs by itself (AutoSync.h); none without a secret store.
    AutoSync* AutomaticSync();

    // The desktop's menu for an item of the list (ExtShell.h), shown at a
    // point of the window; a test may put something in its place.
    using ItemMenu = std::function<bool(QWidget* owner, const QString& path, const QPoint& clientPoint)>;
    ItemMenu ShowItemMenu;

    // Every change the window made to the plan, to undo and redo for the
    // rest of the run (undo/PlanChangeCommand.h).
    QUndoStack* History = nullptr;
    MainActions Actions;
    QToolBar* ToolBar1;
    QWidget* ExplorerBar1;
    QMenu* PopupMenu1;
    QWidget* Panel2;
    // Typing here narrows the tree to the tasks found (TaskTreeFilter).
    QLineEdit* edtFind;
    QTreeView* vtTree;
    QSplitter* glSplitter1;
    QListView* lvFolders;
    // The latest failed save, in the status bar until a save succeeds.
    QLabel* lblSaveFailure;
    // The last sync's result, in the status bar.
    QLabel* lblSync;
    ProjectTreeModel* TreeModel;
    // Between the tree and vtTree: every index of vtTree is one of its.
    TaskTreeFilter* TreeFilter;
    FolderListModel* ListModel;

public slots:
    // Refills the list from the selected node.
    void vtTreeClick();
    // Opens the first selected item of the list.
    void lvFoldersDblClick();
    // Runs "Edit Task Properties".
    void vtTreeDblClick();
    // The desktop's context menu for the first selected item of the list.
    void lvFoldersContextPopup();

    // The commands. Each contains its own errors: an error ends it silently.
    // A save that fails is no error of theirs: it is logged and shown.
    void actNewProjectExecute();
    void actAddTaskExecute();
    void actAddFolderExecute();
    void actAddFileExecute();
    void actRemoveExecute();
    void actRemoveTaskExecute();
    void actRemoveProjectExecute();
    void actEditExecute();
    void actSyncExecute();
    void Exit1Click();
    void About1Click();

    // Attaches one dropped path to the selected task: a directory as a
    // folder, anything else as a file.
    void AddDroppedPath(const QString& path);

protected:
    void closeEvent(class QCloseEvent* event) override;
    void dragEnterEvent(class QDragEnterEvent* event) override;
    void dropEvent(class QDropEvent* event) override;

private:
    // Marks the window busy while it lives: a command, a drop or a menu is
    // under way, and may be waiting in a modal dialog. Work that arrives
    // from outside (a task handed over, others' saved changes) waits until
    // the window is idle again.
    class BusyScope {
    public:
        explicit BusyScope(TfrmMain& window);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        TfrmMain& window_;
    };

    // Runs a command: busy, and ended silently by its first error.
    void RunCommand(const std::function<void()>& command);
    // Makes a change of the plan that the history can undo: what scope
    // holds is copied before and after change, which adds to the scope what
    // it adds to the plan. A change that ends in an error is kept as far as
    // it went, and the error goes on.
    void RecordChange(const QString& text, PlanScope scope, const std::function<void(PlanScope& scope)>& change);
    // An undo or a redo: what other copies saved comes in first, so that it
    // stays; the part goes from one state to the other, its folders marked
    // again, and the plan is saved.
    void ApplyFromHistory(const PlanScope& scope, const PlanPart& from, const PlanPart& to);
    // The task with its project's fields; nothing when the plan has no such task.
    PlanScope ScopeOfTask(const std::string& taskId) const;
    // A failed save goes to the log, and to the status bar and the title
    // until a save succeeds; a save that succeeds takes it away there.
    void NoteSaveOutcome(const std::optional<SaveFailure>& failure);
    // Called before anything that may change the plan: the tree keeps
    // showing it as it was at the last fill until it is filled again.
    void PlanMayChange();
    void BuildViews();
    void BuildSearchAndSort();
    void BuildCommandPlaces();
    // Starting a search remembers the expanded nodes and the selection;
    // ending it puts them back, a node selected meanwhile staying selected.
    void SearchTree(const QString& text);
    void RememberTreeState();
    void RestoreTreeState();
    void CollectExpanded(const QModelIndex& parent, QStringList& ids) const;
    void SortTreeByColumn(int column);
    const struct TreeNodeData* SelectedNode() const;
    TSFProject* FindProject(const struct TreeNodeData& node);
    TSFTask* FindTask(const struct TreeNodeData& node);
    // The selected task for adding to it. Without a selection the message
    // is shown; a project node, or a node the plan no longer holds, gives
    // nothing.
    TSFTask* TaskToAddTo(const char* noSelectionMessage);
    void Message(const char* text);
    void RemoveTask(const struct TreeNodeData& node, const std::string& taskId);
    ConfirmHandler ConfirmInWindow();
    // The task dialog for the task; on OK the task is stored and saved, the
    // file manager's icons refreshed and the tree and list refilled.
    void EditTask(const std::string& taskId);
    void FormCreate(const QStringList& arguments);
    void StartUp(const QStringList& arguments);
    void LoadPlan();
    void WriteAppPath();
    void RunCommandLine(const std::string& taskId);
    void ListenForTasksFromShell();
    void WatchPlanFile();
    bool TakeTaskFromShell(const std::string& taskId);
    bool IsIdle() const;
    // Runs what waited for the window to be idle: others' saved changes
    // first, then the tasks handed over, one by one.
    void RunWhenIdle();
    void ScheduleWhenIdle();
    void EditTaskFromShell(const std::string& taskId);
    void BringInOthersChanges();
    // Missing folders, of the whole plan or of one task, are looked for in
    // the background; those found once, with their task's marker, are
    // attached again at their new place when the window is idle, and the
    // plan saved.
    std::unique_ptr<MovedFolderFinder> MakeMovedFolderFinder();
    void LookForMovedFolders();
    void LookForMovedFolders(const std::string& taskId, const std::vector<std::string>& missingPaths);
    void ReattachFoundFolders();
    bool ReattachFoundFolder(const MissingFolder& missing, const std::string& found);
    // The tree and list filled again from the plan, the selection kept.
    void RefillViews();
    // The sync (MainSync.cpp): started by the automatic sync or the dialog,
    // on a copy of the plan; its outcome is brought into the plan as it is
    // when the window is idle (or only the sync dialog is open), saved, and
    // the state written; a failure changes nothing and is told.
    void BuildSync();
    std::string SyncStateFile() const;
    void StartSync();
    void SyncDone();
    void ApplyWaitingSync();
    bool MayApplySync() const;
    bool SyncWaits() const;
    void ShowSyncResult(const QString& line);
    void AcceptCertificate(const QByteArray& digest);
    // True when the window may close: the plan was saved, or the user chose
    // to close without it.
    bool FormClose();
    std::optional<SaveFailure> SavePlanAtClose();

    const WindowServices services_;
    TSFProjectManager manager_;
    PlanStore store_;
    const Clock clock_;
    QStringList expandedBeforeSearch_;
    QString selectedBeforeSearch_;
    bool showsMainWindow_ = true;
    bool endRequested_ = false;
    bool destroying_ = false;
    int busy_ = 0;
    bool othersChangesWaiting_ = false;
    std::deque<std::string> tasksFromShell_;
    std::vector<FolderCandidates> foldersFound_;
    std::unique_ptr<TaskHandoffServer> handoff_;
    std::unique_ptr<PlanFileWatcher> planWatcher_;
    std::unique_ptr<SaveFailureNotice> saveFailureNotice_;
    struct SyncParts;
    std::unique_ptr<SyncParts> sync_;
    bool savingSync_ = false;
    // Last, so that it goes first: a search under way ends before the rest.
    std::unique_ptr<MovedFolderFinder> movedFolders_;
};

// The project file's path: the application-data folder and "Fennquill.xml".
std::string ProjectFilePath();

}  // namespace fq
