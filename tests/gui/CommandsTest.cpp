// The main window's commands, its places (menus, toolbar, side bar, pop-up
// menu, keys) and the drop of files, driven through the real actions.
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSlider>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>

#include <filesystem>
#include <memory>

#include "ErrorLog.h"
#include "FolderListModel.h"
#include "FolderRecord.h"
#include "GuiTestMain.h"
#include "PlanBuilder.h"
#include "ProjectTreeModel.h"
#include "RecordingDialogs.h"
#include "ShellLibraryMarker.h"
#include "TaskTreeFilter.h"
#include "TempFolder.h"
#include "fileattributes.h"
#include "folders.h"
#include "profile.h"
#include "uMain.h"
#include "uTask.h"

using namespace fq;

namespace {

using test::AddProject;
using test::AddTask;

QString Q(const std::string& text) { return QString::fromStdString(text); }

std::string Marker(const std::string& folder) {
    return platform::ReadProfileValue(folder + "/desktop.ini", ".ShellCLassInfo", "TaskId", "<none>");
}

}  // namespace

// Each test starts from WritePlan's plan on disk and a window built from it, after which the plan
// file is removed, so SavedNow tells whether the command saved. The dialogs answer as init sets
// them unless a test changes that.
class CommandsTest : public QObject {
    Q_OBJECT

    ShellLibraryMarker marker;
    // Records each dialog call as text in calls and answers it from the fields that init resets.
    test::RecordingDialogs dialogs;
    std::unique_ptr<test::TempFolder> disk;
    // Built in init for each test, after the plan is written.
    std::unique_ptr<TfrmMain> window;
    // Paths of the two folders and the file attached to task T1 (Layout).
    std::string notes, drafts, planTxt;

    // Website
    //   Layout     [Notes, Drafts (both marked); plan.txt]
    //   Content
    //     Texts
    //   Photos
    // Garden
    //   Beds
    void WritePlan() {
        // The folders and the file exist before they are attached, since attaching a folder writes
        // its marker into it.
        notes = disk->MakeFolder("Notes");
        drafts = disk->MakeFolder("Drafts");
        planTxt = disk->WriteFile("plan.txt", "x");
        TSFProjectManager plan;
        // Saved where the window looks for its plan, so the window built after it in init starts
        // from this plan.
        plan.FileName = ProjectFilePath();
        TSFProject& website = AddProject(plan.Projects, "P1", "Website");
        TSFTask& layout = AddTask(website, "T1", "Layout", "P1");
        // Each attach is expected to report nothing, which also leaves both folders marked with
        // T1.
        QVERIFY(layout.AddFolder(notes, "Notes", marker).Empty());
        QVERIFY(layout.AddFolder(drafts, "Drafts", marker).Empty());
        QVERIFY(layout.AddItem(planTxt, "plan.txt", marker).Empty());
        // The third argument is the parent: T2 and T4 sit under P1 and T3 under T2, which gives
        // Website four tasks.
        AddTask(website, "T2", "Content", "P1");
        AddTask(website, "T3", "Texts", "T2");
        AddTask(website, "T4", "Photos", "P1");
        AddTask(AddProject(plan.Projects, "P2", "Garden"), "G1", "Beds", "P2");
        plan.Save();
    }

    // Reads the plan as written to disk, apart from what the window holds.
    TSFProjectManager Saved() const { return test::LoadedPlan(ProjectFilePath()); }
    // True only if something has saved since init removed the file.
    bool SavedNow() const { return std::filesystem::exists(ProjectFilePath()); }
    // The file is removed, so that a save shows by its coming back.
    void ForgetFile() const { std::filesystem::remove(ProjectFilePath()); }

    void Click(const char* id) {
        // Selecting alone leaves the list as it was; the click also fills the list with that
        // node's contents.
        window->SelectInTree(Q(id));
        window->vtTreeClick();
    }
    void SelectListRows(std::initializer_list<int> rows) {
        QItemSelectionModel* selection = window->lvFolders->selectionModel();
        // Cleared first so that exactly the given rows are selected.
        selection->clearSelection();
        for (int row : rows) selection->select(window->ListModel->index(row), QItemSelectionModel::Select);
    }
    // The displayed text of each list row, top to bottom.
    QStringList ListCaptions() const {
        QStringList captions;
        for (int row = 0; row < window->ListModel->rowCount(); ++row) captions << window->ListModel->index(row).data().toString();
        return captions;
    }
    QString SelectedName() const {
        const QModelIndexList rows = window->vtTree->selectionModel()->selectedRows();
        // The tree shows the filter's rows, so the row is mapped through TreeFilter to its node;
        // the result is empty when nothing is selected.
        return rows.isEmpty() ? QString() : window->TreeFilter->NodeData(rows.first())->Name;
    }
    // The window's live plan, not the saved one.
    TSFProject& Project(int index) { return window->Manager().Projects.Items(index); }
    TSFTask& Task(const char* id) {
        // Finds the project that holds the id, then the task inside it.
        TSFProject& project = Project(window->Manager().Projects.IndexOfProjectOrTask(id));
        return project.Tasks.Items(project.Tasks.IndexOfTask(id));
    }
    void NoSelection() { window->vtTree->selectionModel()->clearSelection(); }
    // Only the ShowMessage calls, leaving out prompts and confirmations.
    QStringList Messages() { return dialogs.calls.filter(QStringLiteral("ShowMessage(")); }

private slots:
    void init() {
        // Defaults: prompts accepted with empty text, no folder or file chosen, confirmations
        // answered yes, and modal dialogs rejected.
        dialogs.calls.clear();
        dialogs.inputAccepted = true;
        dialogs.inputText.clear();
        dialogs.chosenFolder.clear();
        dialogs.chosenFile.clear();
        dialogs.confirmAnswer = true;
        dialogs.onModal = [](QDialog&) { return int(QDialog::Rejected); };
        // Removed so that a test can tell whether the command logged anything.
        std::filesystem::remove(ErrorLogPath());
        disk = std::make_unique<test::TempFolder>();
        WritePlan();
        window = std::make_unique<TfrmMain>(QStringList(), WindowServices{marker, dialogs});
        window->show();
        // Waits until the window is on screen so that key and mouse events reach its widgets.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Done only after the window has read the plan.
        ForgetFile();
    }

    void cleanup() {
        // The window goes before the temporary folder it shows.
        window.reset();
        disk.reset();
        // A test that put something else in the plan's place takes it away
        // here, also when one of its checks failed before it could.
        std::filesystem::remove_all(ProjectFilePath());
    }

    void addNewProject_data() {
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("added");
        // Surrounding blanks stay in the name; text of blanks only, empty text or a cancelled
        // prompt adds nothing.
        QTest::newRow("a name kept as typed") << true << "  Spaced name " << true;
        QTest::newRow("blanks only") << true << "   " << false;
        QTest::newRow("empty") << true << "" << false;
        QTest::newRow("cancelled") << false << "Never" << false;
    }

    void addNewProject() {
        QFETCH(bool, accepted);
        QFETCH(QString, typed);
        QFETCH(bool, added);
        // T1's items fill the list first, to show that adding a project leaves the list alone.
        Click("T1");
        dialogs.inputAccepted = accepted;
        dialogs.inputText = typed;
        window->Actions.actNewProject->trigger();
        // The name prompt is the first dialog, whatever the outcome.
        QCOMPARE(dialogs.calls.first(), QStringLiteral("InputQuery(Adding New Project, Enter Project Name)"));
        // WritePlan makes two projects, so there are three after an add.
        QCOMPARE(window->Manager().Projects.Count(), added ? 3 : 2);
        // Only an added project is saved.
        QCOMPARE(SavedNow(), added);
        QCOMPARE(ListCaptions(), QStringList({"Notes", "Drafts", "plan.txt"}));
        if (!added) return;
        QCOMPARE(Q(Project(2).ProjectName), typed);
        // The new project becomes the tree's selection.
        QCOMPARE(SelectedName(), typed);
        QCOMPARE(Q(Saved().Projects.Items(2).ProjectName), typed);
    }

    void addTaskUnderTheSelectedNode_data() {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("parent");
        // On a project node the new task gets the project as its parent; on a task node it becomes
        // that task's child.
        QTest::newRow("a project node: a top-level task") << "P1" << "P1";
        QTest::newRow("a task node: a child task") << "T2" << "T2";
    }

    void addTaskUnderTheSelectedNode() {
        QFETCH(QString, selected);
        QFETCH(QString, parent);
        window->SelectInTree(selected);
        dialogs.inputText = QStringLiteral(" Wireframes");
        window->Actions.actAddTask->trigger();
        QCOMPARE(dialogs.calls, QStringList{"InputQuery(Adding Task to Project , Enter Task Name)"});
        // The new task is appended as the project's last task.
        const TSFTask& added = Project(0).Tasks.Items(Project(0).Tasks.Count() - 1);
        QCOMPARE(Q(added.TaskName), QStringLiteral(" Wireframes"));
        QCOMPARE(Q(added.ParentID), parent);
        QCOMPARE(SelectedName(), QStringLiteral(" Wireframes"));
        // Website's four tasks plus the new one.
        QCOMPARE(Saved().Projects.Items(0).Tasks.Count(), 5);
    }

    void addTaskWithABlankName() {
        window->SelectInTree(QStringLiteral("P1"));
        // A tab counts as blank too: no task is added and nothing is saved.
        dialogs.inputText = QStringLiteral(" \t ");
        window->Actions.actAddTask->trigger();
        QCOMPARE(Project(0).Tasks.Count(), 4);
        QVERIFY(!SavedNow());
    }

    void commandsWithoutASelection_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        QTest::newRow("Add Task") << "actAddTask" << "You should select a project before adding a task.";
        QTest::newRow("Add Folder") << "actAddFolder" << "You should select a task before adding a folder.";
        QTest::newRow("Add File") << "actAddFile" << "You should select a task before adding a file.";
        QTest::newRow("Remove Task") << "actRemoveTask" << "You should select a task before deleting it.";
        QTest::newRow("Remove Project") << "actRemoveProject" << "You should select a project before deleting it.";
        QTest::newRow("Edit Task Properties") << "actEdit" << "You should select a task before editing its properties.";
        // Remove Item(s) without a selection shows no message.
        QTest::newRow("Remove Item(s)") << "actRemove" << "";
    }

    void commandsWithoutASelection() {
        QFETCH(QString, command);
        QFETCH(QString, message);
        NoSelection();
        // CommandAction finds the action by the name given in the row.
        CommandAction(command)->trigger();
        QCOMPARE(dialogs.calls, message.isEmpty() ? QStringList() : QStringList{"ShowMessage(" + message + ")"});
        QVERIFY(!SavedNow());
    }

    void commandsOnTheWrongKindOfNode_data() {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        // Add Folder, Add File and Edit ignore a project node silently; the two removals tell the
        // user that the node is of the wrong kind.
        QTest::newRow("Add Folder on a project") << "P1" << "actAddFolder" << "";
        QTest::newRow("Add File on a project") << "P1" << "actAddFile" << "";
        QTest::newRow("Edit on a project") << "P1" << "actEdit" << "";
        QTest::newRow("Remove Task on a project") << "P1" << "actRemoveTask" << "You should select a task (not project) before deleting it.";
        QTest::newRow("Remove Project on a task") << "T1" << "actRemoveProject" << "You should select a project (not task) before deleting it.";
    }

    void commandsOnTheWrongKindOfNode() {
        QFETCH(QString, selected);
        QFETCH(QString, command);
        QFETCH(QString, message);
        window->SelectInTree(selected);
        CommandAction(command)->trigger();
        QCOMPARE(dialogs.calls, message.isEmpty() ? QStringList() : QStringList{"ShowMessage(" + message + ")"});
        QVERIFY(!SavedNow());
        // Website still has its four tasks.
        QCOMPARE(Project(0).Tasks.Count(), 4);
    }

    void addFolderAttachesAndMarksTheChosenFolder() {
        // A name with a blank and digits, listed as it is.
        const std::string reports = disk->MakeFolder("Reports 2024");
        Click("T1");
        dialogs.chosenFolder = Q(reports);
        window->Actions.actAddFolder->trigger();
        // Adding a folder opens only the folder browser.
        QCOMPARE(dialogs.calls, QStringList{"BrowseForFolder(Select Folder)"});
        QCOMPARE(Task("T1").Folders.Count(), 3);
        QCOMPARE(Q(Task("T1").Folders.Items(2).Name), QStringLiteral("Reports 2024"));
        // The folder is marked with the id of the task it joins.
        QCOMPARE(Marker(reports), std::string("T1"));
        // Folders are listed before files, so the new folder comes after Drafts but before
        // plan.txt.
        QCOMPARE(ListCaptions(), QStringList({"Notes", "Drafts", "Reports 2024", "plan.txt"}));
        QCOMPARE(SelectedName(), QStringLiteral("Layout"));
        QCOMPARE(Saved().Projects.Items(0).Tasks.Items(0).Folders.Count(), 3);
    }

    void aFolderThatCannotBeMarkedStopsNothing_data() {
        QTest::addColumn<bool>("dropped");
        QTest::newRow("Add Folder") << false;
        QTest::newRow("a dropped folder") << true;
    }

    // The new folder is attached, marked, listed and saved although another
    // folder of the task cannot be marked; the log names that folder.
    void aFolderThatCannotBeMarkedStopsNothing() {
        QFETCH(bool, dropped);
        // Making the desktop.ini in Notes read-only makes writing the marker in Notes fail during
        // the command, while the new folder is still marked.
        const std::string unwritable = notes + platform::kPathSeparator + "desktop.ini";
        QVERIFY(platform::SetFileAttributesOf(unwritable, platform::kAttributeReadOnly));
        const std::string reports = disk->MakeFolder("Reports");
        Click("T1");
        if (dropped) {
            Drop({reports});
        } else {
            dialogs.chosenFolder = Q(reports);
            window->Actions.actAddFolder->trigger();
        }
        QCOMPARE(Marker(reports), std::string("T1"));
        QCOMPARE(ListCaptions(), QStringList({"Notes", "Drafts", "Reports", "plan.txt"}));
        QCOMPARE(Saved().Projects.Items(0).Tasks.Items(0).Folders.Count(), 3);
        const std::string log = test::ReadBytes(ErrorLogPath());
        // The log's contents are printed if the check fails.
        QVERIFY2(log.find("Unable to write to " + unwritable) != std::string::npos, log.c_str());
    }

    void aCancelledChoiceStillSaves_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("Add Folder") << "actAddFolder";
        QTest::newRow("Add File") << "actAddFile";
    }

    // Nothing is chosen, because init leaves the chosen paths empty, so nothing is attached; the
    // plan is saved all the same.
    void aCancelledChoiceStillSaves() {
        QFETCH(QString, command);
        Click("T1");
        CommandAction(command)->trigger();
        QCOMPARE(Task("T1").Folders.Count(), 2);
        // T1 keeps its two folders and its one file.
        QCOMPARE(Task("T1").Files.size(), std::size_t(1));
        QVERIFY(SavedNow());
    }

    void addFileAttachesTheChosenPath() {
        const std::string budget = disk->WriteFile("budget.ods", "x");
        Click("T1");
        dialogs.chosenFile = Q(budget);
        window->Actions.actAddFile->trigger();
        // Adding a file opens only the file chooser.
        QCOMPARE(dialogs.calls, QStringList{"OpenFileName()"});
        // Files are listed after the folders, with the new one last.
        QCOMPARE(ListCaptions(), QStringList({"Notes", "Drafts", "plan.txt", "budget.ods"}));
        // The chosen path is stored as given.
        QCOMPARE(Saved().Projects.Items(0).Tasks.Items(0).Files.back(), budget);
    }

    // Only the first selected task entry goes in one run.
    void removeItemsDeletesOnlyTheFirstSelectedTask() {
        Click("P1");
        // A clicked project lists all its tasks in plan order, nested ones too.
        QCOMPARE(ListCaptions(), QStringList({"Layout", "Content", "Texts", "Photos"}));
        // Rows are selected in the order 3, 1, 2. Content (row 1) goes with its child Texts while
        // Photos (row 3) stays, so four tasks become two.
        SelectListRows({3, 1, 2});
        dialogs.confirmAnswer = true;
        window->Actions.actRemove->trigger();
        QCOMPARE(Project(0).Tasks.Count(), 2);
        QCOMPARE(ListCaptions(), QStringList({"Layout", "Photos"}));
        // The selection moves to the project.
        QCOMPARE(SelectedName(), QStringLiteral("Website"));
        QCOMPARE(Saved().Projects.Items(0).Tasks.Count(), 2);
    }

    void removeItemsDetachesEveryFolderAndFileInOneRun() {
        Click("T1");
        QCOMPARE(Marker(notes), std::string("T1"));
        // Rows 0 to 2 are Notes, Drafts and plan.txt; unlike tasks, all of them go in one run.
        SelectListRows({0, 1, 2});
        window->Actions.actRemove->trigger();
        QCOMPARE(Task("T1").Folders.Count(), 0);
        QVERIFY(Task("T1").Files.empty());
        // Detaching a folder removes its marker, so the default value comes back.
        QCOMPARE(Marker(notes), std::string("<none>"));
        QCOMPARE(Marker(drafts), std::string("<none>"));
        QCOMPARE(ListCaptions(), QStringList());
        QVERIFY(Saved().Projects.Items(0).Tasks.Items(0).Files.empty());
    }

    void removeItemsWithNothingSelectedInTheListDoesNothing() {
        Click("T1");
        // The list has no selected row, so nothing changes and nothing is saved.
        window->Actions.actRemove->trigger();
        QCOMPARE(Task("T1").Folders.Count(), 2);
        QVERIFY(!SavedNow());
    }

    // The list still shows the task clicked last while the keyboard moved the
    // tree's selection to the project.
    void removeItemsAfterTheKeyboardMovedToTheProjectDoesNothing() {
        Click("T1");
        SelectListRows({0});
        window->vtTree->setFocus();
        // Layout is Website's first child, so Up moves the selection to the project.
        QTest::keyClick(window->vtTree, Qt::Key_Up);
        QCOMPARE(SelectedName(), QStringLiteral("Website"));
        window->Actions.actRemove->trigger();
        // With a project selected, the command leaves T1 and the marker in Notes alone.
        QCOMPARE(Task("T1").Folders.Count(), 2);
        QCOMPARE(Marker(notes), std::string("T1"));
        QVERIFY(!SavedNow());
    }

    void theDeleteKeyRemovesItemsWhileTheTreeHasTheFocus() {
        Click("T1");
        SelectListRows({2});
        window->vtTree->setFocus();
        // Delete is actRemove's shortcut; row 2 is plan.txt, T1's only file.
        QTest::keyClick(window->vtTree, Qt::Key_Delete);
        QVERIFY(Task("T1").Files.empty());
    }

    void removeTaskWithChildrenAsksAndNoKeepsIt() {
        Click("T2");
        // T2 has the child T3, so the command asks first.
        dialogs.confirmAnswer = false;
        window->Actions.actRemoveTask->trigger();
        QCOMPARE(dialogs.calls,
                 QStringList{"Confirm(Confirm, Are you sure you want to delete selected task and all the children tasks?)"});
        // Answering no keeps all four tasks, but the selection still moves to the project and the
        // plan is saved.
        QCOMPARE(Project(0).Tasks.Count(), 4);
        QCOMPARE(SelectedName(), QStringLiteral("Website"));
        QVERIFY(SavedNow());
    }

    void removeTaskWithoutChildrenUnmarksItsFolders() {
        Click("T1");
        // T1 has no child tasks, so no confirmation is asked.
        window->Actions.actRemoveTask->trigger();
        QVERIFY(dialogs.calls.isEmpty());
        QCOMPARE(Project(0).Tasks.IndexOfTask("T1"), -1);
        QCOMPARE(Marker(notes), std::string("<none>"));
        // The list now shows Website's remaining tasks.
        QCOMPARE(ListCaptions(), QStringList({"Content", "Texts", "Photos"}));
        QCOMPARE(Saved().Projects.Items(0).Tasks.Count(), 3);
    }

    void removeProjectAnsweredNoChangesNothing() {
        Click("P1");
        dialogs.confirmAnswer = false;
        window->Actions.actRemoveProject->trigger();
        QCOMPARE(dialogs.calls, QStringList{"Confirm(Confirm, Are you sure you want to delete selected project?)"});
        // Both projects stay and nothing is saved.
        QCOMPARE(window->Manager().Projects.Count(), 2);
        QVERIFY(!SavedNow());
    }

    void removeProjectDeletesItWithAllItsTasks() {
        Click("P1");
        window->Actions.actRemoveProject->trigger();
        QCOMPARE(window->Manager().Projects.Count(), 1);
        // Removing Website removes T1, so Notes loses its marker.
        QCOMPARE(Marker(notes), std::string("<none>"));
        // The list empties and the tree has no selection left.
        QCOMPARE(window->ListModel->rowCount(), 0);
        QVERIFY(window->vtTree->selectionModel()->selectedRows().isEmpty());
        QCOMPARE(Saved().Projects.Count(), 1);
    }

    void editTaskCancelledRebuildsAndSavesNothing() {
        Click("T1");
        const QModelIndex before = window->TreeFilter->IndexOfId(QStringLiteral("T1"));
        // The dialog's progress slider is moved to 9 before the dialog is rejected, so only a kept
        // value would show.
        dialogs.onModal = [](QDialog& dialog) {
            dynamic_cast<TfrmTask&>(dialog).TrackBar1->setValue(9);
            return int(QDialog::Rejected);
        };
        window->Actions.actEdit->trigger();
        // The properties dialog is shown modally, once.
        QCOMPARE(dialogs.calls, QStringList{"RunModal(Task Properties)"});
        QCOMPARE(Task("T1").Progress, 0);
        // The same index as before the edit is selected.
        QCOMPARE(window->vtTree->selectionModel()->selectedRows(), QModelIndexList{before});
        QVERIFY(!SavedNow());
    }

    void editTaskStoresRefillsAndSelectsTheTask() {
        Click("T1");
        // The same change, this time accepted.
        dialogs.onModal = [](QDialog& dialog) {
            dynamic_cast<TfrmTask&>(dialog).TrackBar1->setValue(9);
            return int(QDialog::Accepted);
        };
        window->Actions.actEdit->trigger();
        QCOMPARE(Task("T1").Progress, 9);
        // The new progress also sets the IconIndex in the marker of T1's folder Notes.
        QCOMPARE(platform::ReadProfileValue(notes + "/desktop.ini", ".ShellCLassInfo", "IconIndex", ""), std::string("31"));
        // Column 4 of the tree shows progress 9 as "90%".
        QCOMPARE(window->TreeModel->IndexOfId(QStringLiteral("T1")).siblingAtColumn(4).data().toString(), QStringLiteral("90%"));
        QCOMPARE(SelectedName(), QStringLiteral("Layout"));
        QCOMPARE(Saved().Projects.Items(0).Tasks.Items(0).Progress, 9);
    }

    void propertiesInThePopUpMenuEditsTheTask() {
        window->SelectInTree(QStringLiteral("T1"));
        // The pop-up menu's last entry is Properties.
        window->PopupMenu1->actions().last()->trigger();
        QCOMPARE(dialogs.calls, QStringList{"RunModal(Task Properties)"});
    }

    void doubleClickingANodeEditsIt() {
        const QModelIndex layout = window->TreeFilter->IndexOfId(QStringLiteral("T1"));
        window->SelectInTree(QStringLiteral("T1"));
        // The centre of Layout's row: a click selects it, then the double-click opens its
        // properties.
        const QPoint point = window->vtTree->visualRect(layout).center();
        QTest::mouseClick(window->vtTree->viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(window->vtTree->viewport(), Qt::LeftButton, {}, point);
        QCOMPARE(dialogs.calls, QStringList{"RunModal(Task Properties)"});
    }

    void keysRunTheirCommandsWithoutModifiers_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("call");
        // With nothing selected, most keys give their command's no-selection message; F7 needs no
        // selection and opens its name prompt, which the test cancels.
        QTest::newRow("F7") << int(Qt::Key_F7) << "InputQuery(Adding New Project, Enter Project Name)";
        QTest::newRow("F8") << int(Qt::Key_F8) << "ShowMessage(You should select a project before adding a task.)";
        QTest::newRow("F9") << int(Qt::Key_F9) << "ShowMessage(You should select a task before adding a folder.)";
        QTest::newRow("F10") << int(Qt::Key_F10) << "ShowMessage(You should select a task before adding a file.)";
        QTest::newRow("F2") << int(Qt::Key_F2) << "ShowMessage(You should select a task before deleting it.)";
        QTest::newRow("F4") << int(Qt::Key_F4) << "ShowMessage(You should select a project before deleting it.)";
        QTest::newRow("F6") << int(Qt::Key_F6) << "ShowMessage(You should select a task before editing its properties.)";
    }

    void keysRunTheirCommandsWithoutModifiers() {
        QFETCH(int, key);
        QFETCH(QString, call);
        NoSelection();
        dialogs.inputAccepted = false;
        // The list has the focus, so the keys work outside the tree.
        window->lvFolders->setFocus();
        QTest::keyClick(window->lvFolders, Qt::Key(key));
        QCOMPARE(dialogs.calls, QStringList{call});
    }

    void everyPlaceOffersTheSameActions() {
        const MainActions& a = window->Actions;
        QList<QMenu*> menus;
        for (QAction* entry : window->menuBar()->actions()) menus << entry->menu();
        QStringList titles;
        for (QMenu* menu : menus) titles << menu->title();
        QCOMPARE(titles, QStringList({"File", "Edit", "Project", "Task", "Help"}));
        const QList<QAction*> file = menus[0]->actions();
        // Seven entries: five actions, with separators at 3 and 5.
        QCOMPARE(file.size(), 7);
        QCOMPARE(QList<QAction*>({file[0], file[1], file[2], file[4], file[6]}),
                 QList<QAction*>({a.actAddFile, a.actAddFolder, a.actRemove, a.actSync, a.Exit1}));
        QVERIFY(file[3]->isSeparator());
        QVERIFY(file[5]->isSeparator());
        QCOMPARE(menus[1]->actions(), QList<QAction*>({a.actUndo, a.actRedo}));
        QCOMPARE(menus[2]->actions(), QList<QAction*>({a.actNewProject, a.actRemoveProject}));
        QCOMPARE(menus[3]->actions(), QList<QAction*>({a.actAddTask, a.actRemoveTask}));
        QCOMPARE(menus[4]->actions(), QList<QAction*>({a.About1}));

        QStringList tips;
        // Separators are recorded as "|" so that their places are checked too.
        for (QAction* action : window->ToolBar1->actions()) tips << (action->isSeparator() ? QStringLiteral("|") : action->toolTip());
        QCOMPARE(tips, QStringList({"Add Project", "Add Task", "Edit Task Properties", "|", "Add Folder", "Add File", "|",
                                    "Remove Project", "Remove Task", "Remove Item", "|", "Undo", "Redo"}));

        QStringList side;
        // Buttons come in findChildren order, each named by the action it carries.
        for (QToolButton* button : window->ExplorerBar1->findChildren<QToolButton*>()) side << button->defaultAction()->text();
        QCOMPARE(side, QStringList({"Add New Project", "Add Task to Project", "Edit Task Properties", "Remove Task", "Remove Project",
                                    "Add Folder", "Add File", "Remove Item(s)"}));
        QCOMPARE(window->ExplorerBar1->width(), 201);

        QStringList popup;
        for (QAction* action : window->PopupMenu1->actions()) popup << (action->isSeparator() ? QStringLiteral("|") : action->text());
        QCOMPARE(popup, QStringList({"Add New Project", "Add Task to Project", "|", "Add File", "Add Folder", "|", "Remove Task", "|",
                                     "Properties"}));
        // The pop-up menu holds the same action object as the Project menu, not a copy.
        QCOMPARE(window->PopupMenu1->actions()[0], a.actNewProject);
        QCOMPARE(a.actEdit->text(), QStringLiteral("Edit Task Properties"));
        // theDeleteKeyRemovesItemsWhileTheTreeHasTheFocus relies on this shortcut.
        QCOMPARE(a.actRemove->shortcut(), QKeySequence(Qt::Key_Delete));
    }

    void exitClosesAndSaves() {
        window->Actions.Exit1->trigger();
        // Exit closes the window, and the plan file removed at init comes back with both projects.
        QVERIFY(!window->isVisible());
        QCOMPARE(Saved().Projects.Count(), 2);
    }

    void aboutShowsTheAboutBox() {
        window->Actions.About1->trigger();
        QCOMPARE(dialogs.calls, QStringList{"RunModal(About)"});
    }

    // The file the list still shows is no longer the task's: removing it
    // fails, which ends the command before its save without a word. A save
    // that fails is told (SaveFailureTest.cpp).
    void anErrorInACommandIsContainedSilently() {
        Click("T1");
        // Only the in-memory task loses its file; the list still shows plan.txt in row 2.
        Task("T1").Files.clear();
        SelectListRows({2});
        window->Actions.actRemove->trigger();
        QVERIFY(dialogs.calls.isEmpty());
        // No dialog, no log, no mark in the title and no save-failure text.
        QVERIFY(!std::filesystem::exists(ErrorLogPath()));
        QCOMPARE(window->windowTitle(), QStringLiteral("Fennquill"));
        QCOMPARE(window->lblSaveFailure->text(), QString());
        QVERIFY(!SavedNow());
    }

    void droppedPathsAreAttachedInTheirOrderAndSaved() {
        const std::string budget = disk->WriteFile("budget.ods", "x");
        const std::string reports = disk->MakeFolder("Reports");
        Click("T1");
        // Notes is already T1's folder and is not added twice. Reports is placed with the folders
        // and budget.ods after plan.txt, so three folders are saved.
        Drop({budget, reports, notes});
        QCOMPARE(ListCaptions(), QStringList({"Notes", "Drafts", "Reports", "plan.txt", "budget.ods"}));
        QCOMPARE(Marker(reports), std::string("T1"));
        QCOMPARE(SelectedName(), QStringLiteral("Layout"));
        // No message for any dropped path.
        QVERIFY(Messages().isEmpty());
        QCOMPARE(Saved().Projects.Items(0).Tasks.Items(0).Folders.Count(), 3);
    }

    void droppingWithoutASelectionSaysSoForEveryPath() {
        NoSelection();
        // One message per dropped path, worded for a file even for the folder Notes.
        Drop({planTxt, notes});
        QCOMPARE(Messages(), QStringList(2, QStringLiteral("ShowMessage(You should select a task before adding a file.)")));
        // Photos gained no file.
        QCOMPARE(Task("T4").Files.size(), std::size_t(0));
    }

    void droppingOnAProjectAttachesNothingAndSaysNothing() {
        // G1 under P2 is checked afterwards to show that the dropped file did not go to the
        // project's task.
        Click("P2");
        Drop({planTxt});
        QVERIFY(dialogs.calls.isEmpty());
        QVERIFY(Task("G1").Files.empty());
    }

private:
    // Maps a data row's command name to the window's action; a name not in the table gives null.
    QAction* CommandAction(const QString& name) const {
        const MainActions& a = window->Actions;
        const std::pair<const char*, QAction*> all[] = {
            {"actNewProject", a.actNewProject}, {"actAddTask", a.actAddTask}, {"actAddFolder", a.actAddFolder},
            {"actAddFile", a.actAddFile},       {"actRemove", a.actRemove},   {"actRemoveTask", a.actRemoveTask},
            {"actRemoveProject", a.actRemoveProject}, {"actEdit", a.actEdit}};
        for (const auto& [actionName, action] : all)
            if (name == QLatin1String(actionName)) return action;
        return nullptr;
    }

    void Drop(const std::vector<std::string>& paths) {
        QList<QUrl> urls;
        // Each path becomes a local-file URL in the drag's data.
        for (const std::string& path : paths) urls << QUrl::fromLocalFile(Q(path));
        QMimeData data;
        data.setUrls(urls);
        // Both events go to the centre of the window.
        const QPoint middle(window->width() / 2, window->height() / 2);
        QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        // The window has to accept the entering drag; otherwise Drop returns here without sending
        // the drop.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers the event at once, so the drop is done when Drop returns.
        QApplication::sendEvent(window.get(), &drop);
    }
};

FQ_GUI_TEST_MAIN(CommandsTest)
#include "CommandsTest.moc"
