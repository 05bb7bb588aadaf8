// The main window's tree and item list, driven through their real handlers.
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <memory>

#include "DateTime.h"
#include "FolderListModel.h"
#include "GuiTestMain.h"
#include "PlanBuilder.h"
#include "ProjectTreeModel.h"
#include "RecordingDialogs.h"
#include "RecordingFolderMarker.h"
#include "ShellIcons.h"
#include "StatusIcons.h"
#include "TaskTreeFilter.h"
#include "TempFolder.h"
#include "folders.h"
#include "uMain.h"

using namespace fq;

namespace {

// Builds a TDateTime with seconds and milliseconds at zero; hour and minute default to midnight,
// which is why T1's start cell shows the date alone while its end, given 9:30, shows a time too.
TDateTime At(int year, int month, int day, int hour = 0, int minute = 0) {
    return EncodeDateTime({year, month, day, hour, minute, 0, 0});
}

// Gives every task of the sample plan the same start and end, so no cell shows an empty date. P1's
// end column then shows the latest of these ends rather than Layout's own earlier end.
TSFTask& AddTask(TSFProject& project, const char* id, const char* name, const char* parent) {
    TSFTask& task = test::AddTask(project, id, name, parent);
    task.StartDate = At(2024, 3, 4);
    task.EndDate = At(2024, 3, 6);
    return task;
}

// Website
//   Layout [folder Notes; files plan.txt, sub/budget.ods]
//   Content
//     Texts          (progress -1 and priority 9, as only a hand-made file has them)
//   Orphan           (parent missing: not in the tree)
//   Foreign          (parent in another project: not in the tree)
//   Loop A, Loop B   (each the other's parent: not in the tree)
// Empty
// Other
//   Elsewhere
void WriteSamplePlan(const test::TempFolder& disk) {
    // Written before the window is made, so the window opened in Open shows this plan.
    TSFProjectManager plan;
    plan.FileName = ProjectFilePath();
    TSFProject& website = test::AddProject(plan.Projects, "P1", "Website");
    website.StartDate = At(2024, 3, 1);
    TSFTask& layout = AddTask(website, "T1", "Layout", "P1");
    layout.StartDate = At(2024, 3, 2);
    layout.EndDate = At(2024, 3, 5, 9, 30);
    layout.Priority = 4;
    layout.Progress = 7;
    layout.Description = "Grid and type";
    TSFFolder& notes = layout.Folders.Add();
    notes.Initialize();
    notes.Name = "Notes";
    // A real folder inside the temporary folder, so opening it from the list reaches the shell
    // with its full path.
    notes.Path = disk.MakeFolder("Notes");
    // plan.txt is written to disk, but for budget.ods only the folder sub is made. The file itself
    // is missing, which the file-list test expects to show without an icon.
    layout.Files = {disk.WriteFile("plan.txt", "x"), disk.MakeFolder("sub") + platform::kPathSeparator + "budget.ods"};
    AddTask(website, "T2", "Content", "P1").Priority = 1;
    TSFTask& texts = AddTask(website, "T3", "Texts", "T2");
    // Progress -1 and priority 9 are values the cell tests expect to show as empty text.
    texts.Progress = -1;
    texts.Priority = 9;
    // The four tasks from here on are left out of the tree, yet they still appear when P1 is
    // clicked and its tasks are listed flat.
    AddTask(website, "T4", "Orphan", "missing");
    AddTask(website, "T5", "Foreign", "Q1");
    AddTask(website, "T6", "Loop A", "T7");
    AddTask(website, "T7", "Loop B", "T6");
    test::AddProject(plan.Projects, "P2", "Empty");
    TSFProject& other = test::AddProject(plan.Projects, "P3", "Other");
    AddTask(other, "Q1", "Elsewhere", "P3");
    plan.Save();
}

// Each node as its name, indented by two blanks per level, in pre-order.
QStringList TreeLines(const QAbstractItemModel& model, const QModelIndex& parent = {}, int depth = 0) {
    QStringList lines;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        // Uses the display text, so lines hold names rather than identifiers, unlike a walk by ID.
        lines << QString(depth * 2, QLatin1Char(' ')) + index.data().toString();
        lines += TreeLines(model, index, depth + 1);
    }
    return lines;
}

// Each row's display text, in the list's row order.
QStringList ListCaptions(const FolderListModel& list) {
    QStringList captions;
    for (int row = 0; row < list.rowCount(); ++row) captions << list.index(row).data().toString();
    return captions;
}

}  // namespace

// init gives each test a fresh temporary folder, sample plan and window. The recording marker and
// dialogs keep their calls so tests can compare them.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // The plan must be on disk before TfrmMain is constructed; the window is shown and exposed so
    // that mouse clicks on its views land.
    void Open() {
        WriteSamplePlan(*disk);
        window = std::make_unique<TfrmMain>(QStringList(), WindowServices{marker, dialogs});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // The row of the node in vtTree.
    QModelIndex Node(const char* id) const { return window->TreeFilter->IndexOfId(QString::fromLatin1(id)); }
    // Reads through the filtered view, so it gives the text shown in vtTree for that row and
    // column.
    QString Cell(const char* id, int column) const { return Node(id).siblingAtColumn(column).data().toString(); }
    // scrollTo comes first so the row's visualRect lies inside the viewport; otherwise the click
    // would miss the row.
    void Click(const QModelIndex& index) {
        window->vtTree->scrollTo(index);
        QTest::mouseClick(window->vtTree->viewport(), Qt::LeftButton, {}, window->vtTree->visualRect(index).center());
    }

    // Held by pointer so init can make a new temporary folder for every test and cleanup can drop
    // it.
    std::unique_ptr<test::TempFolder> disk;
    test::RecordingFolderMarker marker;
    test::RecordingDialogs dialogs;
    std::unique_ptr<TfrmMain> window;

private slots:
    void init() {
        disk = std::make_unique<test::TempFolder>();
        marker.calls.clear();
        dialogs.calls.clear();
        // Rejects any modal dialog at once, so no test blocks waiting on one.
        dialogs.onModal = [](QDialog&) { return int(QDialog::Rejected); };
        Open();
    }

    void cleanup() {
        // The window goes first, then the temporary folder, the reverse of the order init made
        // them in.
        window.reset();
        disk.reset();
    }

    void treeNestsTasksUnderTheirParentsAndLeavesOutStrayOnes() {
        QCOMPARE(TreeLines(*window->TreeModel),
                 QStringList({"Website", "  Layout", "  Content", "    Texts", "Empty", "Other", "  Elsewhere"}));
        QVERIFY(!window->TreeModel->IsInTree(QStringLiteral("T4")));
        // A freshly opened window selects nothing and expands nothing.
        QVERIFY(window->vtTree->selectionModel()->selectedRows().isEmpty());
        QVERIFY(!window->vtTree->isExpanded(Node("P1")));
    }

    void treeModelKeepsTheItemModelRules() {
        // Attached before the refill and the clear, so the tester checks the signals both of them
        // send.
        QAbstractItemModelTester tester(window->TreeModel, QAbstractItemModelTester::FailureReportingMode::QtTest);
        window->FillTree();
        window->TreeModel->Clear();
        window->FillTree();
    }

    void headersAndWidths() {
        const QStringList headers = {"Name", "Start Date", "End Date", "Priority", "Progress", "Description"};
        // Five widths only: the Description column's width is not checked.
        const int widths[] = {120, 125, 125, 50, 70};
        for (int column = 0; column < headers.size(); ++column)
            QCOMPARE(window->TreeModel->headerData(column, Qt::Horizontal).toString(), headers[column]);
        for (int column = 0; column < 5; ++column) QCOMPARE(window->vtTree->header()->sectionSize(column), widths[column]);
    }

    void cellTexts_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::newRow("task name") << "T1" << 0 << "Layout";
        QTest::newRow("start at midnight shows the date only") << "T1" << 1 << "03/02/2024";
        QTest::newRow("end with a time of day") << "T1" << 2 << "03/05/2024 09:30:00";
        QTest::newRow("priority name") << "T1" << 3 << "High";
        QTest::newRow("lowest") << "T2" << 3 << "Lowest";
        // Progress is stored in tenths: 7 shows as 70%, and -1 would read -10% if it were not
        // shown as empty.
        QTest::newRow("progress in percent") << "T1" << 4 << "70%";
        QTest::newRow("no progress") << "T2" << 4 << "0%";
        QTest::newRow("progress -1 is not -10%") << "T3" << 4 << "";
        QTest::newRow("priority without a name") << "T3" << 3 << "";
        QTest::newRow("description") << "T1" << 5 << "Grid and type";
        QTest::newRow("project name") << "P1" << 0 << "Website";
        QTest::newRow("project start") << "P1" << 1 << "03/01/2024";
        // T1 ends at 9:30 on the 5th and T2 and T3 on the 6th, so the project end is the 6th.
        QTest::newRow("project end is its latest task end") << "P1" << 2 << "03/06/2024";
        QTest::newRow("project priority is empty") << "P1" << 3 << "";
        QTest::newRow("project progress is empty") << "P1" << 4 << "";
        QTest::newRow("project description is empty") << "P1" << 5 << "";
    }

    void cellTexts() {
        QFETCH(QString, id);
        QFETCH(int, column);
        QFETCH(QString, text);
        QCOMPARE(Cell(id.toLatin1().constData(), column), text);
    }

    // P2 has no tasks, so its end falls back to its start; the second check keeps both cells from
    // being empty.
    void aProjectsEndDateIsItsStartWhenNoTaskEndsLater() {
        QCOMPARE(Cell("P2", 2), Cell("P2", 1));
        QVERIFY(!Cell("P2", 1).isEmpty());
    }

    // Whether columns 3 to 5 show anything is asked of the plan each time;
    // what they show is the copy made when the tree was filled.
    void taskColumnsFollowThePlanOnEveryRequest() {
        TSFProject& website = window->Manager().Projects.Items(0);
        website.Tasks.Items(0).Priority = 1;
        QCOMPARE(Cell("T1", 3), QStringLiteral("High"));
        // After the change to priority 1, T1 still shows High from the fill's copy. Once T1 is
        // deleted, the columns that ask the plan go empty, while its name stays. T2 moves to index
        // 0 and still shows its own value.
        website.Tasks.Delete(0);
        QCOMPARE(Cell("T1", 3), QString());
        QCOMPARE(Cell("T1", 4), QString());
        QCOMPARE(Cell("T1", 0), QStringLiteral("Layout"));
        QCOMPARE(Cell("T2", 3), QStringLiteral("Lowest"));
    }

    void nodesCarryTheirRecords() {
        // NodeData is asked of the filter with a view row, as the view sees it.
        const TreeNodeData* project = window->TreeFilter->NodeData(Node("P1"));
        const TreeNodeData* texts = window->TreeFilter->NodeData(Node("T3"));
        QVERIFY(project && texts);
        QVERIFY(project->IsProject && !project->IsTask);
        // A project's ParentID is "0" and its Priority is -1 in its node record.
        QCOMPARE(project->ParentID, QStringLiteral("0"));
        QCOMPARE(project->Priority, -1);
        QVERIFY(texts->IsTask && !texts->IsProject);
        QCOMPARE(texts->ParentID, QStringLiteral("T2"));
        QCOMPARE(texts->Priority, 9);
        QVERIFY(!Node("P1").data(Qt::DecorationRole).value<QIcon>().isNull());
    }

    void clickingAProjectListsAllItsTasksFlat() {
        Click(Node("P1"));
        QCOMPARE(ListCaptions(*window->ListModel),
                 QStringList({"Layout", "Content", "Texts", "Orphan", "Foreign", "Loop A", "Loop B"}));
        // Row 2 is Texts; for a task record the Path holds the task's name.
        const TFolderRecord* record = window->ListModel->Record(2);
        QVERIFY(record && record->IsTask);
        QCOMPARE(QString::fromStdString(record->ID), QStringLiteral("T3"));
        QCOMPARE(QString::fromStdString(record->Path), QStringLiteral("Texts"));
        QVERIFY(!window->ListModel->index(0).data(Qt::DecorationRole).value<QIcon>().isNull());
    }

    void clickingATaskListsItsFoldersThenItsFiles() {
        SelectAndClick("T1");
        // Folders come before files, and file captions are the file names without their folders:
        // sub/budget.ods shows as budget.ods.
        QCOMPARE(ListCaptions(*window->ListModel), QStringList({"Notes", "plan.txt", "budget.ods"}));
        const TFolderRecord* folder = window->ListModel->Record(0);
        const TFolderRecord* file = window->ListModel->Record(2);
        QVERIFY(folder->IsFolder && file->IsFile);
        // A file record carries "-1" as its ID.
        QCOMPARE(QString::fromStdString(file->ID), QStringLiteral("-1"));
        QVERIFY2(window->ListModel->index(2).data(Qt::DecorationRole).value<QIcon>().isNull(), "a missing file has no icon");
    }

    void clickingAProjectWithoutTasksEmptiesTheList() {
        SelectAndClick("T1");
        // Clicking a project with no tasks clears the items the previous click listed, rather than
        // leaving them.
        Click(Node("P2"));
        QCOMPARE(window->ListModel->rowCount(), 0);
    }

    void theListFollowsClicksNotKeyboardMoves() {
        Click(Node("P1"));
        window->vtTree->setFocus();
        // P1 is not expanded, so Down moves to the next project, Empty. The list still holds P1's
        // 7 tasks, because only a click refills it.
        QTest::keyClick(window->vtTree, Qt::Key_Down);
        QCOMPARE(window->TreeFilter->NodeData(window->vtTree->currentIndex())->Name, QStringLiteral("Empty"));
        QCOMPARE(window->ListModel->rowCount(), 7);
    }

    // The tree's menu then acts on the row it was opened over.
    void aRightClickSelectsTheRowUnderTheMouse() {
        Click(Node("P1"));
        const QModelIndex other = Node("P3");
        // Selection follows the right click, replacing the left-clicked P1.
        QTest::mouseClick(window->vtTree->viewport(), Qt::RightButton, {}, window->vtTree->visualRect(other).center());
        QCOMPARE(window->vtTree->selectionModel()->selectedRows(), QModelIndexList{other});
    }

    void selectInTreeExpandsOnlyTheAncestors() {
        // Selecting T3 expands P1 and T2 only, and does not fill the list. An unknown identifier
        // leaves the selection as it was.
        window->SelectInTree(QStringLiteral("T3"));
        QVERIFY(window->vtTree->isExpanded(Node("P1")));
        QVERIFY(window->vtTree->isExpanded(Node("T2")));
        QVERIFY(!window->vtTree->isExpanded(Node("P3")));
        QCOMPARE(window->vtTree->selectionModel()->selectedRows(), QModelIndexList{Node("T3")});
        QCOMPARE(window->ListModel->rowCount(), 0);

        window->SelectInTree(QStringLiteral("no such id"));
        QCOMPARE(window->vtTree->selectionModel()->selectedRows(), QModelIndexList{Node("T3")});
    }

    void doubleClickingATaskItemShowsThatTask() {
        Click(Node("P1"));
        // Row 0 of P1's flat list is the task Layout. Double-clicking it selects T1 in the tree,
        // gives the tree the focus and lists T1's folders and files.
        window->lvFolders->selectionModel()->select(window->ListModel->index(0), QItemSelectionModel::ClearAndSelect);
        window->lvFoldersDblClick();
        QCOMPARE(window->vtTree->selectionModel()->selectedRows(), QModelIndexList{Node("T1")});
        QCOMPARE(QApplication::focusWidget(), window->vtTree);
        QCOMPARE(ListCaptions(*window->ListModel), QStringList({"Notes", "plan.txt", "budget.ods"}));
    }

    void doubleClickOpensTheFirstSelectedItem() {
        SelectAndClick("T1");
        QItemSelectionModel* selection = window->lvFolders->selectionModel();
        // Row 2 is selected before row 1, yet plan.txt at row 1 is opened: first means the lowest
        // row, not the first picked.
        selection->select(window->ListModel->index(2), QItemSelectionModel::ClearAndSelect);
        selection->select(window->ListModel->index(1), QItemSelectionModel::Select);
        window->lvFoldersDblClick();
        QCOMPARE(dialogs.calls, QStringList({QStringLiteral("OpenInShell(%1)").arg(QString::fromStdString(*disk / "plan.txt"))}));
    }

    void doubleClickingAFolderOpensIt() {
        SelectAndClick("T1");
        const QPoint notes = window->lvFolders->visualRect(window->ListModel->index(0)).center();
        QTest::mouseClick(window->lvFolders->viewport(), Qt::LeftButton, {}, notes);  // a double click follows a press
        QTest::mouseDClick(window->lvFolders->viewport(), Qt::LeftButton, {}, notes);
        QCOMPARE(dialogs.calls, QStringList({QStringLiteral("OpenInShell(%1)").arg(QString::fromStdString(*disk / "Notes"))}));
    }

    // A double click, the edit key and a direct request each would open an
    // editor (a line edit in the tree's viewport) on a cell that allows it.
    void cellsAreNeverEdited() {
        // Three ways of asking for an editor: a double click, F2 on the current row, and edit() on
        // the start-date cell. None may leave a line edit in the viewport.
        const QModelIndex name = Node("P1");
        window->vtTree->setFocus();
        QTest::mouseDClick(window->vtTree->viewport(), Qt::LeftButton, {}, window->vtTree->visualRect(name).center());
        window->vtTree->setCurrentIndex(name);
        QTest::keyClick(window->vtTree, Qt::Key_F2);
        window->vtTree->edit(name.siblingAtColumn(1));
        QCOMPARE(window->vtTree->viewport()->findChild<QLineEdit*>(), nullptr);
        QCOMPARE(QApplication::focusWidget(), window->vtTree);  // no editor took the focus
    }

    void aMarkedFolderShowsItsStatusPicture() {
        const std::string folder = disk->MakeFolder("Marked");
        // The folder's desktop.ini names an icon index. The picture shown for the folder must
        // equal the status picture for that same index, and must differ from an unmarked folder's
        // picture.
        disk->WriteFile("Marked/desktop.ini", "[.ShellCLassInfo]\r\nIconFile=/opt/fq/res.icl\r\nIconIndex=27\r\nTaskId=T1\r\n");
        const QImage shown = ShellIcon(QString::fromStdString(folder)).pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(shown, StatusIconImage(27, 32).convertToFormat(QImage::Format_ARGB32));
        const QImage plain = ShellIcon(QString::fromStdString(*disk / "Notes")).pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
        QVERIFY(plain != shown);
    }

    // The menu is the one of the first selected item, whichever was clicked.
    void theListsContextMenuIsTheFirstSelectedItems() {
        QStringList shownFor;
        // Replaces the real menu with a recorder of the path it is asked for; returning false
        // means no action is taken.
        window->ShowItemMenu = [&shownFor](QWidget*, const QString& path, const QPoint&) {
            shownFor << path;
            return false;
        };
        SelectAndClick("T1");
        QItemSelectionModel* selection = window->lvFolders->selectionModel();
        selection->select(window->ListModel->index(1), QItemSelectionModel::ClearAndSelect);
        selection->select(window->ListModel->index(0), QItemSelectionModel::Select);
        // Asked over row 1 (plan.txt), while row 0 (Notes) is also selected: the menu is built for
        // Notes.
        emit window->lvFolders->customContextMenuRequested(window->lvFolders->visualRect(window->ListModel->index(1)).center());
        QCOMPARE(shownFor, QStringList{QString::fromStdString(*disk / "Notes")});
    }

private:
    // SelectInTree expands the ancestors so the row is visible and can be clicked. The click is
    // what fills the list, which SelectInTree alone leaves empty.
    void SelectAndClick(const char* id) {
        window->SelectInTree(QString::fromLatin1(id));
        Click(Node(id));
    }
};

FQ_GUI_TEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
