// The main window's start-up, its command-line branch and its shutdown.
#include <QApplication>
#include <QCloseEvent>
#include <QTimer>

#include "Dialogs.h"
#include "ErrorLog.h"
#include "AutoSync.h"
#include "FolderMarker.h"
#include "PlanFileWatcher.h"
#include "ProjectTreeModel.h"
#include "SaveFailureNotice.h"
#include "TaskHandoff.h"
#include "folders.h"
#include "registry.h"
#include "uMain.h"
#include "uTask.h"

namespace fq {
namespace {

// Raised after a failed load, which the store has reported already: it ends
// the start-up sequence without being logged a second time.
class StartUpEnded : public AbortError {};

// Only the task's dialog was shown: the box is the one place left to say it.
void SayFailedSave(const SaveFailure& failure, Dialogs& dialogs) {
    const std::string text = SaveFailureText(failure);
    ReportError(text);
    dialogs.ShowMessage(nullptr, QString::fromStdString(text));
}

QString CloseAnywayQuestion(const SaveFailure& failure) {
    return QString::fromStdString(SaveFailureText(failure)) +
           QStringLiteral("\n\nClose anyway? What was changed since the last save is lost.");
}

}  // namespace

std::string ProjectFilePath() { return GetAppDataFolder() + platform::kPathSeparator + "Fennquill.xml"; }

void TfrmMain::FormCreate(const QStringList& arguments) {
    try {
        StartUp(arguments);
    } catch (const std::exception& error) {
        ReportError(error);  // the window still opens, with whatever was done
    }
    if (!showsMainWindow_) return;
    LookForMovedFolders();
    // Like the start-up, these need the application-data folder, which may
    // not be there: the window opens all the same, without them.
    try {
        ListenForTasksFromShell();
    } catch (const std::exception& error) {
        ReportError(error);
    }
    try {
        WatchPlanFile();
    } catch (const std::exception& error) {
        ReportError(error);
    }
}

void TfrmMain::StartUp(const QStringList& arguments) {
    setAcceptDrops(true);
    manager_.FileName = ProjectFilePath();
    LoadPlan();
    TreeModel->Clear();
    FillTree();
    WriteAppPath();
    std::string projectId;
    if (!arguments.isEmpty() && manager_.FindTaskProject(arguments.first().toStdString(), projectId))
        RunCommandLine(arguments.first().toStdString());
}

// A project file that cannot be read has been reported and kept aside by
// the store before anything can be saved over it.
void TfrmMain::LoadPlan() {
    try {
        store_.Load();
    } catch (const ProjectFileError&) {
        throw StartUpEnded();
    }
}

// The value is read first: an ordinary start finds it in place and writes
// nothing, so that starting never waits for the disk.
void TfrmMain::WriteAppPath() {
    platform::RegistryKey key("Software\\Fennquill\\OS Data", platform::RegistryKey::Opening::CreateIfMissing);
    if (!key.IsOpen()) throw std::runtime_error("Failed to create key Software\\Fennquill\\OS Data");
    const std::string programPath = platform::ProgramPath();
    if (key.TypeOf("AppPath") == platform::RegistryKey::ValueType::String && key.ReadString("AppPath") == programPath)
        return;
    if (!key.WriteString("AppPath", programPath))
        throw std::runtime_error("Failed to set data for 'AppPath'");
}

// Only the task's dialog, then the end of the program, whatever happened.
void TfrmMain::RunCommandLine(const std::string& taskId) {
    showsMainWindow_ = false;
    struct EndAfterwards {
        TfrmMain& window;
        ~EndAfterwards() { window.endRequested_ = true; }
    } end{*this};
    if (HandTaskToRunningCopy(taskId)) return;
    TfrmTask dialog(store_, services_.marker, nullptr, clock_);
    dialog.SetTaskID(taskId);
    dialog.LoadTask();
    if (services_.dialogs.RunModal(dialog) != QDialog::Accepted) return;
    const TaskStoreOutcome stored = dialog.StoreTask();
    ReportMarkingFailures(stored.markingFailures);
    services_.marker.RefreshScreenIcons();
    if (stored.saved && stored.saved->failure) SayFailedSave(*stored.saved->failure, services_.dialogs);
}

void TfrmMain::ListenForTasksFromShell() {
    handoff_ = std::make_unique<TaskHandoffServer>([this](const std::string& id) { return TakeTaskFromShell(id); });
    if (!handoff_->Listen()) handoff_.reset();  // another window listens already, or there is no private place
}

void TfrmMain::WatchPlanFile() {
    if (manager_.FileName.empty()) return;
    planWatcher_ = std::make_unique<PlanFileWatcher>(manager_.FileName, [this] {
        othersChangesWaiting_ = true;
        ScheduleWhenIdle();
    });
}

// Known tasks are answered at once and edited when the window is idle: never
// inside a command that waits for the user in a modal dialog, whose work
// would then go on with views and a plan changed under it.
bool TfrmMain::TakeTaskFromShell(const std::string& taskId) {
    std::string projectId;
    if (!manager_.FindTaskProject(taskId, projectId)) return false;
    tasksFromShell_.push_back(taskId);
    ScheduleWhenIdle();
    return true;
}

TfrmMain::BusyScope::BusyScope(TfrmMain& window) : window_(window) { ++window_.busy_; }

TfrmMain::BusyScope::~BusyScope() {
    if (--window_.busy_ == 0) window_.ScheduleWhenIdle();
}

bool TfrmMain::IsIdle() const {
    return busy_ == 0 && QApplication::activeModalWidget() == nullptr && QApplication::activePopupWidget() == nullptr;
}

void TfrmMain::ScheduleWhenIdle() {
    if (othersChangesWaiting_ || !tasksFromShell_.empty() || !foldersFound_.empty() || SyncWaits())
        QTimer::singleShot(0, this, &TfrmMain::RunWhenIdle);
}

void TfrmMain::RunWhenIdle() {
    constexpr int kLookAgainMilliseconds = 100;
    if (busy_ > 0) return;  // the end of the busy time schedules it again
    if (!IsIdle()) {
        // A modal dialog or a menu that no command of ours opened.
        QTimer::singleShot(kLookAgainMilliseconds, this, &TfrmMain::RunWhenIdle);
        return;
    }
    if (othersChangesWaiting_) {
        othersChangesWaiting_ = false;
        BringInOthersChanges();
    }
    if (!foldersFound_.empty()) ReattachFoundFolders();
    if (SyncWaits()) ApplyWaitingSync();
    if (!tasksFromShell_.empty()) {
        const std::string taskId = tasksFromShell_.front();
        tasksFromShell_.pop_front();
        RunCommand([this, &taskId] { EditTaskFromShell(taskId); });
    }
}

void TfrmMain::BringInOthersChanges() {
    PlanMayChange();
    if (store_.Refresh()) RefillViews();
}

// A task sent by a copy started from the file manager is edited here, so
// that the change is this window's own: in its tree at once, and kept by its
// next save.
void TfrmMain::EditTaskFromShell(const std::string& taskId) {
    raise();
    activateWindow();
    EditTask(taskId);
}

// Saving brings in what other copies saved.
std::optional<SaveFailure> TfrmMain::SavePlan() {
    PlanMayChange();
    const SaveOutcome outcome = store_.Save();
    NoteSaveOutcome(outcome.failure);
    if (outcome.othersChangesCameIn) RefillViews();
    if (!outcome.failure && !savingSync_ && AutomaticSync() != nullptr) AutomaticSync()->Saved();
    return outcome.failure;
}

void TfrmMain::NoteSaveOutcome(const std::optional<SaveFailure>& failure) {
    if (failure) ReportError(SaveFailureText(*failure));
    saveFailureNotice_->Show(failure);
}

// The plan is saved once more; when that fails too, closing would lose what
// was not saved, and the user decides.
bool TfrmMain::FormClose() {
    const std::optional<SaveFailure> failure = SavePlanAtClose();
    return !failure || services_.dialogs.Confirm(this, QStringLiteral("Confirm"), CloseAnywayQuestion(*failure));
}

// The plan's place is asked again: the start-up may not have found it.
std::optional<SaveFailure> TfrmMain::SavePlanAtClose() {
    try {
        manager_.FileName = ProjectFilePath();
    } catch (const std::exception& error) {
        const SaveFailure failure{error.what()};
        NoteSaveOutcome(failure);
        return failure;
    }
    return SavePlan();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    if (destroying_ || FormClose())
        event->accept();
    else
        event->ignore();
}

}  // namespace fq
