// Undo and redo of every change the main window makes to the plan: the plan
// file and the folders' markers after each step, a random run of changes,
// undos and redos, and undos over what another copy saved meanwhile.
#include <QComboBox>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTreeView>
#include <QUndoStack>
#include <QUrl>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>

#include "ErrorLog.h"
#include "FolderListModel.h"
#include "GuiTestMain.h"
#include "PlanBuilder.h"
#include "ProjectTreeModel.h"
#include "RecordingDialogs.h"
#include "ShellLibraryMarker.h"
#include "StatusIconIndex.h"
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

// Converts a std::string to a QString, reading its bytes as UTF-8.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// The marker of a folder as the file manager reads it: the task and the picture.
std::string Marker(const std::string& folder) {
    const std::string ini = folder + "/desktop.ini";
    return platform::ReadProfileValue(ini, ".ShellCLassInfo", "TaskId", "<none>") + " " +
           platform::ReadProfileValue(ini, ".ShellCLassInfo", "IconIndex", "<none>");
}

// What the user's disk shows of the plan: its file and the folders' markers.
struct Snapshot {
    // The plan file's raw bytes, so any change to what was saved shows up, not only changes to the
    // parsed values.
    std::string planFile;
    // One entry per folder, always in the order notes, drafts, reports, photos.
    std::vector<std::string> markers;
    // The defaulted comparison checks the file and every marker, which lets a single Snapshot
    // comparison cover both.
    bool operator==(const Snapshot&) const = default;
};

// QTest frees the returned string itself, so the text is copied with qstrdup rather than returned
// from the local std::string.
char* Describe(const Snapshot& snapshot) {
    std::string text = snapshot.planFile;
    for (const std::string& marker : snapshot.markers) text += "\nmarker " + marker;
    return qstrdup(text.c_str());
}

}  // namespace

namespace QTest {
// With this specialization, a failing QCOMPARE of two Snapshots prints both the plan file and the
// markers of each side.
template <>
char* toString(const Snapshot& snapshot) {
    return Describe(snapshot);
}
}  // namespace QTest

class UndoTest : public QObject {
    Q_OBJECT

    ShellLibraryMarker marker;
    test::RecordingDialogs dialogs;
    // Created in init before the plan is written and reset in cleanup after the window, so the
    // folders exist for as long as the window may touch them.
    std::unique_ptr<test::TempFolder> disk;
    std::unique_ptr<TfrmMain> window;
    // Paths filled in by WritePlan. Reports and budget.ods are created but attached to no task, so
    // commands can add them later.
    std::string notes, drafts, reports, photos, planTxt, budget;

    // Website
    //   Layout     [Notes, Drafts (both marked); plan.txt]
    //   Content
    //     Texts
    //   Photos
    // Garden
    //   Beds       [Photos (marked)]
    void WritePlan() {
        notes = disk->MakeFolder("Notes");
        drafts = disk->MakeFolder("Drafts");
        reports = disk->MakeFolder("Reports");
        photos = disk->MakeFolder("Photos");
        planTxt = disk->WriteFile("plan.txt", "x");
        budget = disk->WriteFile("budget.ods", "x");
        TSFProjectManager plan;
        // Saving to ProjectFilePath before init constructs the window gives every test the same
        // starting plan.
        plan.FileName = ProjectFilePath();
        TSFProject& website = AddProject(plan.Projects, "P1", "Website");
        TSFTask& layout = AddTask(website, "T1", "Layout", "P1");
        // Each attach must return an empty result; the attached folders are written with markers
        // through marker.
        QVERIFY(layout.AddFolder(notes, "Notes", marker).Empty());
        QVERIFY(layout.AddFolder(drafts, "Drafts", marker).Empty());
        QVERIFY(layout.AddItem(planTxt, "plan.txt", marker).Empty());
        AddTask(website, "T2", "Content", "P1");
        AddTask(website, "T3", "Texts", "T2");
        AddTask(website, "T4", "Photos", "P1");
        TSFTask& beds = AddTask(AddProject(plan.Projects, "P2", "Garden"), "G1", "Beds", "P2");
        QVERIFY(beds.AddFolder(photos, "Photos", marker).Empty());
        plan.Save();
    }

    Snapshot Disk() const {
        // The unmarked reports folder is included too, so attaching it later changes the snapshot.
        Snapshot snapshot{test::ReadBytes(ProjectFilePath()), {}};
        for (const std::string& folder : {notes, drafts, reports, photos}) snapshot.markers.push_back(Marker(folder));
        return snapshot;
    }

    void Click(const QString& id) {
        window->SelectInTree(id);
        // After selecting the node, the tree's click handler is run, as a user's click would run
        // it, before any command acts on that node.
        window->vtTreeClick();
    }
    void SelectListRows(std::initializer_list<int> rows) {
        QItemSelectionModel* selection = window->lvFolders->selectionModel();
        // The selection is cleared first, so only the given rows of the window's ListModel end up
        // selected.
        selection->clearSelection();
        for (int row : rows) selection->select(window->ListModel->index(row), QItemSelectionModel::Select);
    }
    void Drop(const std::vector<std::string>& paths) {
        QList<QUrl> urls;
        for (const std::string& path : paths) urls << QUrl::fromLocalFile(Q(path));
        QMimeData data;
        data.setUrls(urls);
        const QPoint middle(window->width() / 2, window->height() / 2);
        // A drag enter with the same data is sent before the drop, both at the window's centre and
        // as a copy action, which is the order a real drag follows.
        QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        QDropEvent drop(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &drop);
    }
    void EditAnswering(int progress, int priorityIndex) {
        // The dialog is answered by setting its progress slider and priority combo box and then
        // accepting it; the edit command acts on the node currently selected.
        dialogs.onModal = [progress, priorityIndex](QDialog& dialog) {
            auto& task = dynamic_cast<TfrmTask&>(dialog);
            task.TrackBar1->setValue(progress);
            task.cbPriority->setCurrentIndex(priorityIndex);
            return int(QDialog::Accepted);
        };
        window->Actions.actEdit->trigger();
    }
    void Undo() { window->Actions.actUndo->trigger(); }
    void Redo() { window->Actions.actRedo->trigger(); }

    // A change made by another running copy: the plan file read, changed and
    // written as that copy would.
    static void ChangeAsAnotherCopy(const std::function<void(TSFProjectManager&)>& change) {
        // A separate manager reads the saved plan, applies the change and saves it back, leaving
        // the window's own plan in memory untouched.
        TSFProjectManager other = test::LoadedPlan(ProjectFilePath());
        other.FileName = ProjectFilePath();
        change(other);
        other.Save();
    }
    static TSFTask& TaskOf(TSFProjectManager& plan, const std::string& id) {
        // The first index finds the project that holds the identifier and the second finds the
        // task within that project; neither result is checked.
        TSFProject& project = plan.Projects.Items(plan.Projects.IndexOfProjectOrTask(id));
        return project.Tasks.Items(project.Tasks.IndexOfTask(id));
    }

    struct Change {
        // Used as the data row's name.
        const char* name;
        // The text the undo action must show after the change; for the redo text, its first four
        // characters are swapped for "Redo".
        const char* undoText;
        std::function<void(UndoTest&)> make;
    };

    static const std::vector<Change>& Changes() {
        // Built once, on first use; each entry starts from the plan that WritePlan saved.
        static const std::vector<Change> changes = {
            {"Add New Project", "Undo Add Project",
             [](UndoTest& t) {
                 t.dialogs.inputText = QStringLiteral("Garage");
                 t.window->Actions.actNewProject->trigger();
             }},
            {"Add Task to Project, under a task", "Undo Add Task",
             [](UndoTest& t) {
                 t.Click(QStringLiteral("T2"));
                 t.dialogs.inputText = QStringLiteral("Wireframes");
                 t.window->Actions.actAddTask->trigger();
             }},
            {"Add Folder", "Undo Add Folder",
             [](UndoTest& t) {
                 t.Click(QStringLiteral("T4"));
                 t.dialogs.chosenFolder = Q(t.reports);
                 t.window->Actions.actAddFolder->trigger();
             }},
            {"Add File", "Undo Add File",
             [](UndoTest& t) {
                 t.Click(QStringLiteral("T4"));
                 t.dialogs.chosenFile = Q(t.budget);
                 t.window->Actions.actAddFile->trigger();
             }},
            {"Remove Item(s): a folder and a file", "Undo Remove Items",
             [](UndoTest& t) {
                 t.Click(QStringLiteral("T1"));
                 // Rows 0 and 2 of Layout's list: the test name says these are a folder and a
                 // file.
                 t.SelectListRows({0, 2});
                 t.window->Actions.actRemove->trigger();
             }},
            {"Remove Item(s): a task entry with children", "Undo Remove Task",
             [](UndoTest& t) {
                 t.Click(QStringLiteral("P1"));
                 // Row 1 of Website's list, which the test name says is an entry for a task that
                 // has children.
                 t.SelectListRows({1});
                 t.window->Actions.actRemove->trigger();
             }},
            {"Remove Task with marked folders", "Undo Remove Task",
             [](UndoTest& t) {
                 t.Click(QStringLiteral("T1"));
                 t.window->Actions.actRemoveTask->trigger();
             }},
            {"Remove Task with children", "Undo Remove Task",
             [](UndoTest& t) {
                 t.Click(QStringLiteral("T2"));
                 t.window->Actions.actRemoveTask->trigger();
             }},
            {"Remove Project", "Undo Remove Project",
             [](UndoTest& t) {
                 t.Click(QStringLiteral("P1"));
                 t.window->Actions.actRemoveProject->trigger();
             }},
            {"Edit Task Properties: progress and priority", "Undo Edit Task",
             [](UndoTest& t) {
                 t.Click(QStringLiteral("T1"));
                 // Asks for progress 9 and priority index 4, both different from the plan's
                 // starting values.
                 t.EditAnswering(9, 4);
             }},
            {"Edit Task Properties: made to repeat and done, it rolls on", "Undo Edit Task",
             [](UndoTest& t) {
                 t.Click(QStringLiteral("T1"));
                 t.dialogs.onModal = [](QDialog& dialog) {
                     auto& task = dynamic_cast<TfrmTask&>(dialog);
                     // A daily repeat together with progress 10, which the test name describes as
                     // done, so the task rolls on.
                     task.grpRepeat->cbRepeat->setCurrentIndex(RepeatGroup::Daily);
                     task.TrackBar1->setValue(10);
                     return int(QDialog::Accepted);
                 };
                 t.window->Actions.actEdit->trigger();
             }},
            {"Edit Task Properties: a reminder alone", "Undo Edit Task",
             [](UndoTest& t) {
                 t.Click(QStringLiteral("T1"));
                 t.dialogs.onModal = [](QDialog& dialog) {
                     // Only the remind-at-end button is pressed; every other field of the dialog
                     // is left as it was.
                     dynamic_cast<TfrmTask&>(dialog).btnRemindAtEnd->click();
                     return int(QDialog::Accepted);
                 };
                 t.window->Actions.actEdit->trigger();
             }},
            {"Drop of a file and a folder", "Undo Drop",
             [](UndoTest& t) {
                 t.Click(QStringLiteral("T4"));
                 t.Drop({t.budget, t.reports});
             }},
        };
        return changes;
    }

private slots:
    void init() {
        dialogs.calls.clear();
        dialogs.inputAccepted = true;
        dialogs.confirmAnswer = true;
        dialogs.onModal = [](QDialog&) { return int(QDialog::Rejected); };
        // The log is removed so the failure test reads only the entries its own steps wrote.
        std::filesystem::remove(ErrorLogPath());
        disk = std::make_unique<test::TempFolder>();
        WritePlan();
        window = std::make_unique<TfrmMain>(QStringList(), WindowServices{marker, dialogs});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup() {
        window.reset();
        disk.reset();
        std::filesystem::remove_all(ProjectFilePath());
    }

    void eachChangeIsUndoneAndRedone_data() {
        QTest::addColumn<int>("change");
        // Each data row is named after its change and carries that change's index in Changes().
        for (std::size_t i = 0; i < Changes().size(); ++i) QTest::newRow(Changes()[i].name) << int(i);
    }

    void eachChangeIsUndoneAndRedone() {
        QFETCH(int, change);
        const Change& step = Changes()[static_cast<std::size_t>(change)];
        const Snapshot before = Disk();
        // A fresh window starts with nothing to undo, so the one entry counted after the change is
        // that change's own.
        QVERIFY(!window->Actions.actUndo->isEnabled());
        step.make(*this);
        const Snapshot after = Disk();
        // A change that left the disk unchanged could not show that undo restores it, so this is
        // required.
        QVERIFY(after != before);
        QCOMPARE(window->Actions.actUndo->text(), QString::fromLatin1(step.undoText));
        QCOMPARE(window->History->count(), 1);

        Undo();
        QCOMPARE(Disk(), before);
        QVERIFY(!window->Actions.actUndo->isEnabled());
        // For example, "Undo Add Folder" becomes "Redo Add Folder".
        QCOMPARE(window->Actions.actRedo->text(), QString::fromLatin1(step.undoText).replace(0, 4, QStringLiteral("Redo")));
        Redo();
        QCOMPARE(Disk(), after);
        // A second undo after the redo must again restore the exact bytes and markers of the
        // start.
        Undo();
        QCOMPARE(Disk(), before);
    }

    void theKeysUndoAndRedo_data() {
        QTest::addColumn<QKeySequence>("redoKey");
        QTest::newRow("Ctrl+Shift+Z") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
        QTest::newRow("Ctrl+Y") << QKeySequence(Qt::CTRL | Qt::Key_Y);
    }

    void theKeysUndoAndRedo() {
        QFETCH(QKeySequence, redoKey);
        const Snapshot before = Disk();
        Click(QStringLiteral("T1"));
        window->Actions.actRemoveTask->trigger();
        const Snapshot after = Disk();
        // The keys are sent to the window with the tree focused. Ctrl+Z is always the undo key;
        // the data row decides which key redoes.
        window->vtTree->setFocus();
        QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(Disk(), before);
        QTest::keySequence(window.get(), redoKey);
        QCOMPARE(Disk(), after);
    }

    void aCancelledCommandLeavesNothingToUndo() {
        Click(QStringLiteral("T1"));
        // The confirmation is refused, so removing the project does nothing.
        dialogs.confirmAnswer = false;
        window->Actions.actRemoveProject->trigger();
        // An accepted edit that changes no value must not add an entry either.
        EditAnswering(0, 2);  // the values it has
        QCOMPARE(window->History->count(), 0);
        QVERIFY(!window->Actions.actUndo->isEnabled());
    }

    void aFolderThatCannotBeMarkedAgainIsLoggedAndStopsNothing() {
        Click(QStringLiteral("T1"));
        EditAnswering(9, 4);
        const std::string unwritable = notes + platform::kPathSeparator + "desktop.ini";
        // Making Notes' desktop.ini read-only means the undo cannot rewrite that one marker.
        QVERIFY(platform::SetFileAttributesOf(unwritable, platform::kAttributeReadOnly));
        Undo();
        // The undo still restores progress 0, both in memory and in the saved file.
        QCOMPARE(TaskOf(window->Manager(), "T1").Progress, 0);
        TSFProjectManager saved = test::LoadedPlan(ProjectFilePath());
        QCOMPARE(TaskOf(saved, "T1").Progress, 0);
        // The other marked folder of T1 is still rewritten, with the icon index MarkerIconIndex
        // gives for 3 and progress 0.
        QCOMPARE(Marker(drafts), "T1 " + std::to_string(fennquill::MarkerIconIndex(3, 0)));
        const std::string log = test::ReadBytes(ErrorLogPath());
        QVERIFY2(log.find("Unable to write to " + unwritable) != std::string::npos, log.c_str());
    }

    // Changes, undos and redos at random; a plain list of the disk's states
    // is the reference: a change that altered the disk drops the states
    // after the current one and adds its own, an undo steps back, a redo on.
    void aRandomRunEndsWhereTheReferenceSays_data() {
        QTest::addColumn<unsigned>("seed");
        // The seeds are fixed so that every run makes the same sequence of steps.
        for (unsigned seed : {1u, 2u, 3u, 4u}) QTest::newRow(qPrintable(QString::number(seed))) << seed;
    }

    void aRandomRunEndsWhereTheReferenceSays() {
        QFETCH(unsigned, seed);
        std::mt19937 random(seed);
        // Each call draws a uniform integer from 0 to count minus 1.
        const auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
        std::vector<Snapshot> states{Disk()};
        std::size_t current = 0;
        for (int step = 0; step < 40; ++step) {
            const int what = pick(10);
            // Out of ten, draws 0 and 1 undo, 2 redoes and 3 to 9 make a change. An undo at the
            // first state, or a redo at the last, leaves the reference where it is.
            if (what < 2) {
                Undo();
                if (current > 0) --current;
            } else if (what < 3) {
                Redo();
                if (current + 1 < states.size()) ++current;
            } else {
                const int historyBefore = window->History->index();
                RandomChange(random);
                const Snapshot now = Disk();
                // A change that altered the disk cuts off every state after the current one, as
                // the redo history is lost, and must move the undo stack's index on by exactly
                // one. A change that altered nothing must leave that index unchanged.
                if (now != states[current]) {
                    states.resize(current + 1);
                    states.push_back(now);
                    ++current;
                    QCOMPARE(window->History->index(), historyBefore + 1);
                } else {
                    QCOMPARE(window->History->index(), historyBefore);
                }
            }
            QCOMPARE(Disk(), states[current]);
        }
        while (window->History->canUndo()) Undo();
        QCOMPARE(Disk(), states.front());
    }

    void anUndoKeepsWhatAnotherCopySavedSince_data() {
        QTest::addColumn<int>("scenario");
        QTest::newRow("their new name of the task whose progress is undone") << 0;
        QTest::newRow("their progress of the task whose progress is undone") << 1;
        QTest::newRow("their new name of the task whose adding is undone") << 2;
        QTest::newRow("their new task in a project whose removal is undone") << 3;
    }

    void anUndoKeepsWhatAnotherCopySavedSince() {
        QFETCH(int, scenario);
        // Scenarios 0 and 1 both undo an edit of T1's progress to 9 and priority index 4, after
        // another copy has changed the same task.
        if (scenario <= 1) {
            Click(QStringLiteral("T1"));
            EditAnswering(9, 4);
            ChangeAsAnotherCopy([scenario](TSFProjectManager& plan) {
                TSFTask& layout = TaskOf(plan, "T1");
                if (scenario == 0) layout.TaskName = "Layout (theirs)";
                if (scenario == 1) layout.Progress = 5;
            });
            Undo();
            TSFProjectManager saved = test::LoadedPlan(ProjectFilePath());
            const TSFTask& layout = TaskOf(saved, "T1");
            QCOMPARE(layout.TaskName, std::string(scenario == 0 ? "Layout (theirs)" : "Layout"));
            // Their rename leaves progress to the undo, which resets it to 0. Their progress of 5
            // is kept over the undo. Either way priority returns to 3.
            QCOMPARE(layout.Progress, scenario == 0 ? 0 : 5);
            QCOMPARE(layout.Priority, 3);
            // The marker follows the progress that ends up saved, 0 or 5.
            QCOMPARE(Marker(notes), "T1 " + std::to_string(fennquill::MarkerIconIndex(3, layout.Progress)));
        } else if (scenario == 2) {
            Click(QStringLiteral("P1"));
            dialogs.inputText = QStringLiteral("Wireframes");
            window->Actions.actAddTask->trigger();
            std::string added;
            ChangeAsAnotherCopy([&added](TSFProjectManager& plan) {
                // The new task comes after T1 to T4, so it sits at index 4 of Website's tasks.
                TSFTask& task = plan.Projects.Items(0).Tasks.Items(4);
                task.TaskName = "Wireframes (theirs)";
                added = task.ID;
            });
            Undo();
            TSFProjectManager saved = test::LoadedPlan(ProjectFilePath());
            QCOMPARE(TaskOf(saved, added).TaskName, std::string("Wireframes (theirs)"));
            // Because the other copy changed the added task, undoing the add leaves it in place,
            // and Website keeps five tasks.
            QCOMPARE(saved.Projects.Items(0).Tasks.Count(), 5);
        } else {
            Click(QStringLiteral("P1"));
            window->Actions.actRemoveProject->trigger();
            // In the other copy's file Website is already gone, so Items(0) is Garden, which
            // receives the new task G2.
            ChangeAsAnotherCopy([](TSFProjectManager& plan) { AddTask(plan.Projects.Items(0), "G2", "Paths", "P2"); });
            Undo();
            TSFProjectManager saved = test::LoadedPlan(ProjectFilePath());
            QCOMPARE(saved.Projects.Count(), 2);
            QCOMPARE(saved.Projects.Items(0).ID, std::string("P1"));
            // The undo puts Website back first with its four tasks, keeps Garden's two tasks (Beds
            // and G2) and marks Notes for T1 again.
            QCOMPARE(saved.Projects.Items(0).Tasks.Count(), 4);
            QCOMPARE(saved.Projects.Items(1).Tasks.Count(), 2);
            QCOMPARE(Marker(notes), "T1 " + std::to_string(fennquill::MarkerIconIndex(3, 0)));
        }
    }

private:
    // One change of the window's commands, on a node and with answers
    // chosen at random; a folder is attached only where no task has it, so
    // that each folder's marker belongs to one task.
    void RandomChange(std::mt19937& random) {
        const auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
        // Every project and task identifier is gathered, in plan order, as a target for the click.
        std::vector<QString> ids;
        const TSFProjectManager& plan = window->Manager();
        for (int p = 0; p < plan.Projects.Count(); ++p) {
            ids.push_back(Q(plan.Projects.Items(p).ID));
            for (int t = 0; t < plan.Projects.Items(p).Tasks.Count(); ++t) ids.push_back(Q(plan.Projects.Items(p).Tasks.Items(t).ID));
        }
        if (!ids.empty()) Click(ids[static_cast<std::size_t>(pick(static_cast<int>(ids.size())))]);
        std::string freeFolder;
        // The last unmarked folder in the order notes, drafts, reports, photos; it stays empty
        // when all four are marked.
        for (const std::string& folder : {notes, drafts, reports, photos})
            if (Marker(folder).starts_with("<none>")) freeFolder = folder;
        // The name comes from the random stream too, so a seed always leads to the same names.
        dialogs.inputText = QStringLiteral("Name %1").arg(pick(1000));
        switch (pick(8)) {
            case 0: return window->Actions.actNewProject->trigger();
            case 1: return window->Actions.actAddTask->trigger();
            case 2:
                dialogs.chosenFolder = Q(freeFolder);
                return window->Actions.actAddFolder->trigger();
            case 3:
                dialogs.chosenFile = Q(pick(2) == 0 ? budget : planTxt);
                return window->Actions.actAddFile->trigger();
            case 4:
                // A list row is selected only when the list has rows; otherwise the remove command
                // runs with no row selected.
                if (window->ListModel->rowCount() > 0) SelectListRows({pick(window->ListModel->rowCount())});
                return window->Actions.actRemove->trigger();
            case 5: return window->Actions.actRemoveTask->trigger();
            case 6: return window->Actions.actRemoveProject->trigger();
            // Progress is drawn from 0 to 10 and the priority index from 0 to 4.
            default: return EditAnswering(pick(11), pick(5));
        }
    }
};

FQ_GUI_TEST_MAIN(UndoTest)
#include "UndoTest.moc"
