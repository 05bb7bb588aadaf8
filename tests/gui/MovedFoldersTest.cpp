// Attached folders that moved, found again by the main window: at start and
// when the item list shows their task; attached at the new place, saved and
// logged when one marked folder was found, shown as missing otherwise.
#include <QDir>
#include <QListView>
#include <QTest>
#include <QTreeView>

#include <filesystem>
#include <fstream>
#include <memory>

#include "ErrorLog.h"
#include "FolderListModel.h"
#include "GuiTestMain.h"
#include "ImageList2.h"
#include "MovedFolderFinder.h"
#include "PlanBuilder.h"
#include "ProjectTreeModel.h"
#include "RecordingDialogs.h"
#include "RecordingFolderMarker.h"
#include "TaskTreeFilter.h"
#include "TempFolder.h"
#include "uMain.h"

using namespace fq;
namespace fs = std::filesystem;

namespace {

constexpr char kTask[] = "T1";
// Only a hang fails on it: a search over a test's few folders ends at once.
constexpr int kHangGuardMs = 60'000;

void Mark(const fs::path& folder, const std::string& taskId) {
    fs::create_directories(folder);
    std::ofstream(folder / "desktop.ini", std::ios::binary) << "[.ShellClassInfo]\r\nTaskId=" << taskId << "\r\n";
}

// Website / Layout (T1) with the folder Notes at the given path, and the
// file plan.txt beside it.
void WritePlan(const std::string& notesPath, const std::string& planTxt) {
    TSFProjectManager plan;
    plan.FileName = ProjectFilePath();
    TSFProject& website = test::AddProject(plan.Projects, "P1", "Website");
    TSFTask& layout = test::AddTask(website, kTask, "Layout", "P1");
    TSFFolder& notes = layout.Folders.Add();
    notes.Initialize();
    notes.Name = "Notes";
    notes.Path = notesPath;
    notes.TaskID = kTask;
    layout.Files = {planTxt};
    plan.Save();
}

// The folder paths of T1 as the plan file on disk has them.
std::vector<std::string> SavedFolderPaths() {
    TSFProjectManager saved;
    saved.FileName = ProjectFilePath();
    saved.Load();
    const TSFTaskCollection& tasks = saved.Projects.Items(0).Tasks;
    const TSFTask& task = tasks.Items(tasks.IndexOfTask(kTask));
    std::vector<std::string> paths;
    for (int i = 0; i < task.Folders.Count(); ++i) paths.push_back(task.Folders.Items(i).Path);
    return paths;
}

// A folder below the user's home, where the search looks last.
std::string HomeFolder(const QString& path) {
    return QDir::toNativeSeparators(QDir::homePath() + QLatin1Char('/') + path).toStdString();
}

std::string LogText() {
    std::ifstream log(ErrorLogPath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(log), {}};
}

}  // namespace

class MovedFoldersTest : public QObject {
    Q_OBJECT

private:
    void Open() {
        window = std::make_unique<TfrmMain>(QStringList(), WindowServices{marker, dialogs});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // Until the searches under way are done and what they found is applied.
    void WaitForSearches() {
        QTRY_VERIFY_WITH_TIMEOUT(!window->MovedFolders().IsSearching(), kHangGuardMs);
        QTest::qWait(0);  // the window applies findings when it is next idle
        QCoreApplication::processEvents();
    }
    void ShowTask() {
        const QModelIndex node = window->TreeFilter->IndexOfId(QString::fromLatin1(kTask));
        window->SelectInTree(QString::fromLatin1(kTask));
        QTest::mouseClick(window->vtTree->viewport(), Qt::LeftButton, {}, window->vtTree->visualRect(node).center());
    }
    TSFTask& Task() {
        TSFProject& project = window->Manager().Projects.Items(0);
        return project.Tasks.Items(project.Tasks.IndexOfTask(kTask));
    }
    QModelIndex ListItem(int row) const { return window->ListModel->index(row); }

    std::unique_ptr<test::TempFolder> disk;
    std::string notes;  // where the plan has the folder
    std::string planTxt;
    test::RecordingFolderMarker marker;
    test::RecordingDialogs dialogs;
    std::unique_ptr<TfrmMain> window;

private slots:
    void init() {
        marker.calls.clear();
        fs::remove(ErrorLogPath());
        disk = std::make_unique<test::TempFolder>();
        notes = *disk / "Work/Notes";
        planTxt = disk->WriteFile("plan.txt", "x");
        fs::create_directories(*disk / "Work");
        WritePlan(notes, planTxt);
    }

    void cleanup() {
        window.reset();
        disk.reset();
        fs::remove_all(ProjectFilePath());
        fs::remove_all(HomeFolder("Moved"));
    }

    void aFolderRenamedBeforeStartIsAttachedAgainAndSaved() {
        const std::string renamed = *disk / "Work/Notes 2024";
        Mark(renamed, kTask);
        Open();
        WaitForSearches();
        QCOMPARE(Task().Folders.Items(0).Path, renamed);
        QCOMPARE(Task().Folders.Items(0).Name, std::string("Notes 2024"));
        QCOMPARE(SavedFolderPaths(), std::vector<std::string>{renamed});
        QVERIFY(LogText().find("Folder found again: " + notes + " is now " + renamed + " (task \"Layout\")\r\n") !=
                std::string::npos);
        QCOMPARE(marker.calls, std::vector<std::string>{test::SetIconCall(renamed, kTask, 3, 0)});
        ShowTask();
        QCOMPARE(ListItem(0).data().toString(), QStringLiteral("Notes 2024"));
        QCOMPARE(ListItem(0).data(Qt::ToolTipRole).toString(), QString::fromStdString(renamed));
    }

    // Gathering every folder and walking the disk would take the processor
    // from the window's first appearance: the search waits for its paint.
    void theSearchAtStartBeginsOnceTheWindowIsPainted() {
        const std::string renamed = *disk / "Work/Notes 2024";
        Mark(renamed, kTask);
        const std::string before = test::ReadBytes(ProjectFilePath());
        window = std::make_unique<TfrmMain>(QStringList(), WindowServices{marker, dialogs});
        QTest::qWait(50);
        QVERIFY(window->MovedFolders().IsSearching());  // due, not begun
        QCOMPARE(Task().Folders.Items(0).Path, notes);
        QCOMPARE(test::ReadBytes(ProjectFilePath()), before);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        WaitForSearches();
        QCOMPARE(SavedFolderPaths(), std::vector<std::string>{renamed});
    }

    // Undoing the attachment puts the old path back, unmarks the folder
    // where it was found and marks the task's folders again (the missing one
    // fails to be, which is told).
    void attachingAFolderAgainIsUndoneAndRedone() {
        const std::string renamed = *disk / "Work/Notes 2024";
        Mark(renamed, kTask);
        Open();
        WaitForSearches();
        QCOMPARE(window->Actions.actUndo->text(), QStringLiteral("Undo Attach Moved Folders"));
        marker.calls.clear();
        window->Actions.actUndo->trigger();
        QCOMPARE(SavedFolderPaths(), std::vector<std::string>{notes});
        QCOMPARE(marker.calls, (std::vector<std::string>{test::ClearCall(renamed), test::SetIconCall(notes, kTask, 3, 0),
                                                       "RefreshScreenIcons()"}));
        marker.calls.clear();
        window->Actions.actRedo->trigger();
        QCOMPARE(SavedFolderPaths(), std::vector<std::string>{renamed});
        QCOMPARE(marker.calls, (std::vector<std::string>{test::ClearCall(notes), test::SetIconCall(renamed, kTask, 3, 0),
                                                       "RefreshScreenIcons()"}));
    }

    void aFolderMovedBelowHomeIsFoundThere() {
        const std::string moved = HomeFolder("Moved/Deeper/Notes");
        Mark(moved, kTask);
        Open();
        WaitForSearches();
        QCOMPARE(SavedFolderPaths(), std::vector<std::string>{moved});
    }

    void aFolderMovedWhileRunningIsFoundWhenItsTaskIsShown() {
        Mark(notes, kTask);
        Open();
        WaitForSearches();
        QVERIFY(!window->MovedFolders().IsSearching());
        const std::string moved = *disk / "Work/Archive/Notes";
        fs::create_directories(*disk / "Work/Archive");
        fs::rename(notes, moved);
        ShowTask();
        QVERIFY(window->MovedFolders().IsSearching());
        WaitForSearches();
        QCOMPARE(SavedFolderPaths(), std::vector<std::string>{moved});
        QCOMPARE(ListItem(0).data(Qt::ToolTipRole).toString(), QString::fromStdString(moved));
    }

    void aCopiedFolderIsLeftAsItIsAndShownMissing() {
        Mark(*disk / "Work/A/Notes", kTask);
        Mark(*disk / "Work/B/Notes", kTask);
        const std::string before = test::ReadBytes(ProjectFilePath());
        Open();
        WaitForSearches();
        QCOMPARE(Task().Folders.Items(0).Path, notes);
        QCOMPARE(test::ReadBytes(ProjectFilePath()), before);
        QCOMPARE(LogText(), std::string());
        ShowTask();
        QCOMPARE(ListItem(0).data(Qt::ToolTipRole).toString(), QStringLiteral("Folder not found: ") + QString::fromStdString(notes));
        QCOMPARE(ListItem(0).data(Qt::DecorationRole).value<QIcon>().cacheKey(), ImageList2(kMissingItemImage).cacheKey());
        QVERIFY(!window->MovedFolders().IsSearching());  // looked for once in this run
    }

    void aDeletedFolderIsShownMissing() {
        fs::remove(planTxt);
        const std::string before = test::ReadBytes(ProjectFilePath());
        Open();
        WaitForSearches();
        QCOMPARE(test::ReadBytes(ProjectFilePath()), before);
        ShowTask();
        QVERIFY(!window->MovedFolders().IsSearching());  // found nowhere at start: not looked for again
        QCOMPARE(ListItem(0).data(Qt::ToolTipRole).toString(), QStringLiteral("Folder not found: ") + QString::fromStdString(notes));
        QCOMPARE(ListItem(0).data(Qt::DecorationRole).value<QIcon>().cacheKey(), ImageList2(kMissingItemImage).cacheKey());
        QCOMPARE(ListItem(1).data(Qt::ToolTipRole).toString(), QString::fromStdString(planTxt));
        // drawn at the list's size, not a small picture in a large place
        QVERIFY(ListItem(0).data(Qt::DecorationRole).value<QIcon>().availableSizes().contains(window->lvFolders->iconSize()));
    }

    void aPresentFolderShowsItsPathAndNoMissingPicture() {
        Mark(notes, kTask);
        Open();
        ShowTask();
        QCOMPARE(ListItem(0).data(Qt::ToolTipRole).toString(), QString::fromStdString(notes));
        QVERIFY(ListItem(0).data(Qt::DecorationRole).value<QIcon>().cacheKey() != ImageList2(kMissingItemImage).cacheKey());
        QCOMPARE(ListItem(1).data(Qt::ToolTipRole).toString(), QString::fromStdString(planTxt));
    }

    // The folder was detached while the search ran: what the search found is
    // not attached anywhere.
    void aFindingIsDroppedWhenThePlanChangedMeanwhile() {
        const std::string renamed = *disk / "Work/Notes 2024";
        Mark(renamed, kTask);
        Open();
        Task().Folders.Delete(0);  // before the window ever runs its event loop again
        WaitForSearches();
        QCOMPARE(Task().Folders.Count(), 0);
        QCOMPARE(SavedFolderPaths(), std::vector<std::string>{notes});
        QCOMPARE(LogText(), std::string());
    }
};

FQ_GUI_TEST_MAIN(MovedFoldersTest)
#include "MovedFoldersTest.moc"
