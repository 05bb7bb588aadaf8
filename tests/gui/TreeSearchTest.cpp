// The search field above the tree and the sorting by a header click: what
// the tree shows, what it makes, what it gives back when the search ends,
// and that the commands act on the task of the row chosen.
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include <filesystem>
#include <functional>
#include <memory>

#include "DateTime.h"
#include "GuiTestMain.h"
#include "OverdueLook.h"
#include "PlanBuilder.h"
#include "ProjectTreeModel.h"
#include "RecordingDialogs.h"
#include "ShellLibraryMarker.h"
#include "TaskTreeFilter.h"
#include "uMain.h"
#include "uTask.h"

using namespace fq;

namespace {

using test::AddProject;

// Builds a TDateTime for the given calendar day, with every remaining field passed as zero.
TDateTime Day(int year, int month, int day) { return EncodeDateTime({year, month, day, 0, 0, 0, 0}); }

// Wraps test::AddTask so that a sample task can also carry a Description, which the search matches
// as well as the name; the default leaves it empty.
TSFTask& AddTask(TSFProject& project, const char* id, const char* name, const char* parent, const char* description = "") {
    TSFTask& task = test::AddTask(project, id, name, parent);
    task.Description = description;
    return task;
}

// Website
//   Layout           "Grid and type"; High, 100 %, ends 2026-03-05
//     Header
//       Logo sketch
//     Footer
//   Content          Lowest, 20 %, ends 2026-01-20
//     Texts          "Write the LOGO story"
//   Photos           Normal, 90 %, ends 2025-11-30
// Garden
//   Beds
//     Roses
void SamplePlan(TSFProjectCollection& projects) {
    // Website gets seven tasks (A1, A2, A3, A2b, B1, B2, C1) and Garden two; the removal and
    // adding tests below count from these seven.
    TSFProject& website = AddProject(projects, "P1", "Website");
    TSFTask& layout = AddTask(website, "A1", "Layout", "P1", "Grid and type");
    AddTask(website, "A2", "Header", "A1");
    AddTask(website, "A3", "Logo sketch", "A2");
    AddTask(website, "A2b", "Footer", "A1");
    TSFTask& content = AddTask(website, "B1", "Content", "P1");
    AddTask(website, "B2", "Texts", "B1", "Write the LOGO story");
    TSFTask& photos = AddTask(website, "C1", "Photos", "P1");
    // Each line makes three assignments joined by the comma operator. Ascending by priority gives
    // Content (1), Photos (3), Layout (4); by progress it gives Content (2), Photos (9), Layout
    // (10); by end date it gives Photos, Content, Layout. The header tests expect exactly these
    // orders.
    layout.Priority = 4, layout.Progress = 10, layout.EndDate = Day(2026, 3, 5);
    content.Priority = 1, content.Progress = 2, content.EndDate = Day(2026, 1, 20);
    photos.Priority = 3, photos.Progress = 9, photos.EndDate = Day(2025, 11, 30);
    TSFProject& garden = AddProject(projects, "P2", "Garden");
    AddTask(garden, "Q1", "Beds", "P2");
    AddTask(garden, "Q2", "Roses", "Q1");
}

// Each row of the view's model as its identifier, indented by two blanks
// per level, in pre-order.
QStringList ShownLines(const TaskTreeFilter& filter, const QModelIndex& parent = {}, int depth = 0) {
    // Only column 0 is walked, and every row of the model is listed whether or not the view has it
    // expanded.
    QStringList lines;
    for (int row = 0; row < filter.rowCount(parent); ++row) {
        const QModelIndex index = filter.index(row, 0, parent);
        // The indent is depth times two blanks, so A3 at depth 3 becomes six blanks followed by
        // A3.
        lines << QString(depth * 2, QLatin1Char(' ')) + filter.NodeData(index)->ID;
        lines += ShownLines(filter, index, depth + 1);
    }
    return lines;
}

}  // namespace

class TreeSearchTest : public QObject {
    Q_OBJECT

    ShellLibraryMarker marker;
    // Keeps its settings from one test to the next, so init resets each answer before the window
    // is made. It is handed to the window through WindowServices and answers that window's prompts
    // and modal dialogs.
    test::RecordingDialogs dialogs;
    // Made fresh in init and destroyed in cleanup, so no test sees another test's tree, search or
    // sort.
    std::unique_ptr<TfrmMain> window;

    // This is the model the tree view shows, so every index and row count below refers to it and
    // not to TreeModel.
    TaskTreeFilter& Filter() { return *window->TreeFilter; }
    // Returns an invalid index when the identifier is not among the rows the filter shows, for
    // example a task hidden by a search.
    QModelIndex Row(const QString& id) { return Filter().IndexOfId(id); }
    QModelIndex Row(const char* id) { return Row(QString::fromLatin1(id)); }
    // The plan is replaced in place, and only then does FillTree rebuild the tree. If the tree
    // were filled before the build, it would show the old plan.
    void Fill(const std::function<void(TSFProjectCollection&)>& build) {
        window->Manager().Projects.Clear();
        build(window->Manager().Projects);
        window->FillTree();
    }
    // Focus is given first so that the key clicks reach the field; the text is typed one character
    // at a time, as a user would, instead of being set at once with setText.
    void Type(const QString& text) {
        window->edtFind->setFocus();
        QTest::keyClicks(window->edtFind, text);
    }
    // Gives an empty string when no row or more than one row is selected.
    QString SelectedId() {
        const QModelIndexList rows = window->vtTree->selectionModel()->selectedRows();
        return rows.size() == 1 ? Filter().NodeData(rows.first())->ID : QString();
    }
    // Lists expanded rows in pre-order and descends only into expanded ones. An expanded row below
    // a collapsed parent is therefore not reported.
    QStringList ExpandedIds(const QModelIndex& parent = {}) {
        QStringList ids;
        for (int row = 0; row < Filter().rowCount(parent); ++row) {
            const QModelIndex index = Filter().index(row, 0, parent);
            if (!window->vtTree->isExpanded(index)) continue;
            ids << Filter().NodeData(index)->ID;
            ids += ExpandedIds(index);
        }
        return ids;
    }
    // A null id stands for the top level, so ChildIds(nullptr) lists the projects in the order
    // shown.
    QStringList ChildIds(const char* id) {
        QStringList ids;
        const QModelIndex parent = id == nullptr ? QModelIndex() : Row(id);
        for (int row = 0; row < Filter().rowCount(parent); ++row) ids << Filter().NodeData(Filter().index(row, 0, parent))->ID;
        return ids;
    }
    void ClickHeader(int column) {
        QHeaderView* header = window->vtTree->header();
        // The click point is the middle of the section in the header viewport's coordinates;
        // sectionViewportPosition already takes any scrolling into account.
        const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
    }
    void SelectRow(const char* id) {
        // ClearAndSelect with Rows makes this the only selected row and the current one, which is
        // the state a click on the row leaves.
        window->vtTree->selectionModel()->setCurrentIndex(Row(id), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

private slots:
    void init() {
        dialogs.calls.clear();
        dialogs.inputAccepted = true;
        dialogs.confirmAnswer = true;
        // By default any modal dialog is rejected at once, so a command that opens one changes
        // nothing unless a test sets another answer.
        dialogs.onModal = [](QDialog&) { return int(QDialog::Rejected); };
        window = std::make_unique<TfrmMain>(QStringList(), WindowServices{marker, dialogs});
        window->show();
        // The header and the tree must be laid out before header clicks can hit their sections.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        Fill(SamplePlan);
    }

    void cleanup() {
        // The window is destroyed before the plan file path is removed, so every test starts
        // without a saved plan.
        window.reset();
        std::filesystem::remove_all(ProjectFilePath());
    }

    void theFieldLiesAboveTheTree() {
        QCOMPARE(window->edtFind->placeholderText(), QStringLiteral("Find a task"));
        QVERIFY(window->edtFind->isClearButtonEnabled());
        QVERIFY(window->edtFind->isVisible());
        // The field's bottom edge, mapped into window coordinates, must not lie below the tree's
        // top edge.
        const QPoint field = window->edtFind->mapTo(window.get(), QPoint(0, window->edtFind->height()));
        QVERIFY(field.y() <= window->vtTree->mapTo(window.get(), QPoint(0, 0)).y());
    }

    void aSearchShowsTheTasksFoundWithTheirAncestors_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        // "logo" finds A3 by its name "Logo sketch" and B2 by its description "Write the LOGO
        // story", so both chains of ancestors show, and Footer (A2b) and Photos (C1) drop out.
        QTest::newRow("a grandchild by name, a grandchild by description, in any case")
            << "logo" << QStringList({"P1", "  A1", "    A2", "      A3", "  B1", "    B2"});
        QTest::newRow("upper case finds lower") << "LOGO SKETCH" << QStringList({"P1", "  A1", "    A2", "      A3"});
        QTest::newRow("a description alone") << "story" << QStringList({"P1", "  B1", "    B2"});
        // Only Layout matches "layout", and its children Header and Footer stay out even though
        // their parent was found.
        QTest::newRow("a found task's own children are not shown") << "layout" << QStringList({"P1", "  A1"});
        QTest::newRow("a task in the second project") << "beds" << QStringList({"P2", "  Q1"});
        QTest::newRow("blanks at the ends are not searched for") << "  roses " << QStringList({"P2", "  Q1", "    Q2"});
        // The only row matching "garden" is the project itself, and projects are not matched, so
        // nothing is shown.
        QTest::newRow("project names are not searched") << "garden" << QStringList();
        QTest::newRow("nothing found") << "zzz" << QStringList();
    }

    // The mark is no part of the name: a search finds the name, not the mark.
    void aRepeatingTaskIsMarkedAndFoundByItsName() {
        // The four tasks cover a weekly recurrence, no recurrence, a recurrence value for which
        // the expected text shows no mark, and a monthly recurrence on a task that ended in the
        // past.
        Fill([](TSFProjectCollection& projects) {
            AddProject(projects, "P1", "Office");
            TSFProject& office = projects.Items(0);
            AddTask(office, "R1", "Standup", "P1").Recurrence = "FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR";
            AddTask(office, "N1", "Notes", "P1");
            AddTask(office, "X1", "Odd", "P1").Recurrence = "FREQ=WHENEVER";
            TSFTask& late = AddTask(office, "L1", "Late report", "P1");
            late.Recurrence = "FREQ=MONTHLY";
            late.EndDate = Day(2020, 1, 31);
        });
        QCOMPARE(Row("R1").data().toString(), QString::fromUtf8("Standup \u21BB"));
        QCOMPARE(Row("N1").data().toString(), QString("Notes"));
        QCOMPARE(Row("X1").data().toString(), QString("Odd"));
        QCOMPARE(Row("L1").data().toString(), QString::fromUtf8("Late report \u21BB"));
        // The overdue colour and the repeat mark appear together on the same row.
        QCOMPARE(Row("L1").data(Qt::ForegroundRole).value<QColor>(), OverdueColour());
        Type("standup");
        QCOMPARE(ShownLines(Filter()), QStringList({"P1", "  R1"}));
        // setText sets the mark alone as the search text; nothing matches it, which shows the mark
        // is not part of the text searched.
        window->edtFind->setText(QString::fromUtf8("\u21BB"));
        QCOMPARE(ShownLines(Filter()), QStringList());
    }

    void aSearchShowsTheTasksFoundWithTheirAncestors() {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        Type(text);
        QCOMPARE(ShownLines(Filter()), shown);
        // Every row found is open, so that what was found is in view.
        for (const QString& line : shown)
            if (Filter().hasChildren(Row(line.trimmed()))) QVERIFY2(window->vtTree->isExpanded(Row(line.trimmed())), qPrintable(line));
    }

    // A hand-edited plan carrying an identifier twice has its whole tree made
    // at the fill; a task the tree leaves out is not found.
    void aSearchWhereAnIdentifierRepeats_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        // Two tasks share the identifier B. The expected rows show that the B under A is kept,
        // that C (whose parent is B) hangs below it, and that the B directly under the project is
        // never found.
        QTest::newRow("the task left out") << "under the project" << QStringList();
        QTest::newRow("the task kept") << "under a" << QStringList({"P1", "  A", "    B"});
        QTest::newRow("below the task kept") << "under b" << QStringList({"P1", "  A", "    B", "      C"});
    }

    void aSearchWhereAnIdentifierRepeats() {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        // This plan is built inside the test function because every data row needs it in place of
        // the sample plan.
        Fill([](TSFProjectCollection& projects) {
            TSFProject& project = AddProject(projects, "P1", "Website");
            AddTask(project, "A", "a", "P1");
            AddTask(project, "B", "b under the project", "P1");
            AddTask(project, "B", "b under a", "A");
            AddTask(project, "C", "under b", "B");
        });
        Type(text);
        QCOMPARE(ShownLines(Filter()), shown);
    }

    void aSearchMakesOnlyTheNodesOnTheWayToWhatItFinds() {
        // Right after the fill, only the two project nodes have been made.
        QCOMPARE(window->TreeModel->MadeNodeCount(), 2);
        window->edtFind->setText(QStringLiteral("roses"));
        // The projects, the children of Garden and of Beds; Website's
        // tasks are never made.
        QCOMPARE(window->TreeModel->MadeNodeCount(), 2 + 1 + 1);
    }

    void aFillWhileSearchingShowsTheNewTreeSearched() {
        // Typing leaves the search active, so the refill below must apply the same search to the
        // new tree.
        Type(QStringLiteral("logo"));
        TSFProject& garden = window->Manager().Projects.Items(1);
        // The task is added straight to the plan rather than through a command. Its name contains
        // "logo", so Garden, Beds and the new task join the rows found, and Beds is expanded.
        test::AddTask(garden, "Q3", "Logo for the gate", "Q1");
        window->FillTree();
        QCOMPARE(ShownLines(Filter()), QStringList({"P1", "  A1", "    A2", "      A3", "  B1", "    B2", "P2", "  Q1", "    Q3"}));
        QVERIFY(window->vtTree->isExpanded(Row("Q1")));
    }

    void endingTheSearchGivesBackExpansionAndSelection() {
        // Selecting Q2 opens P2 and Q1 to reach it, and selecting C1 opens P1, which gives the
        // three expanded rows recorded next.
        window->SelectInTree(QStringLiteral("Q2"));
        window->SelectInTree(QStringLiteral("C1"));
        const QStringList expanded = ExpandedIds();
        QCOMPARE(expanded, QStringList({"P1", "P2", "Q1"}));

        Type(QStringLiteral("logo"));
        QVERIFY(!Row("C1").isValid());
        QCOMPARE(SelectedId(), QString());  // the selected row is hidden
        window->edtFind->clear();

        // All eleven rows are back: P1, A1, A2, A3, A2b, B1, B2, C1, P2, Q1 and Q2.
        QCOMPARE(ShownLines(Filter()).size(), 11);
        QCOMPARE(ExpandedIds(), expanded);
        QCOMPARE(SelectedId(), QStringLiteral("C1"));
    }

    void aTaskChosenWhileSearchingStaysChosenWithItsPathOpen() {
        // P2 and Q1 are opened here first, so the test can check that the search's own path is
        // added to them and does not replace them.
        window->SelectInTree(QStringLiteral("Q2"));
        Type(QStringLiteral("sketch"));
        SelectRow("A3");
        window->edtFind->clear();

        QCOMPARE(SelectedId(), QStringLiteral("A3"));
        // Pre-order puts the newly opened path P1, A1, A2 ahead of the P2 and Q1 that were already
        // open.
        QCOMPARE(ExpandedIds(), QStringList({"P1", "A1", "A2", "P2", "Q1"}));
    }

    // The commands find the task by the identifier of the row chosen, also
    // when the rows shown are fewer and in another order than the tree's.
    void editingTheChosenRowOfASearchEditsThatTask() {
        Type(QStringLiteral("logo"));
        // Under the "logo" search, B2 is the sixth row shown, while it is the sixth task of
        // Website in plan order, so the row and the task have to be matched by identifier.
        SelectRow("B2");
        std::string edited;
        // The dialog reports which task it was opened for and is then rejected, so the plan stays
        // unchanged.
        dialogs.onModal = [&edited](QDialog& dialog) {
            edited = dynamic_cast<TfrmTask&>(dialog).TaskID();
            return int(QDialog::Rejected);
        };
        window->vtTreeDblClick();
        QCOMPARE(QString::fromStdString(edited), QStringLiteral("B2"));
    }

    void removingTheChosenRowOfASearchRemovesThatTask() {
        Type(QStringLiteral("logo"));
        SelectRow("A3");
        // A3 is a leaf, so of Website's seven tasks six remain.
        window->actRemoveTaskExecute();

        const TSFProject& website = window->Manager().Projects.Items(0);
        QCOMPARE(website.Tasks.IndexOfTask("A3"), -1);
        QCOMPARE(website.Tasks.Count(), 6);
        // The search goes on over the new tree; its project is selected.
        QCOMPARE(window->edtFind->text(), QStringLiteral("logo"));
        // With A3 gone, only B2 still matches "logo".
        QCOMPARE(ShownLines(Filter()), QStringList({"P1", "  B1", "    B2"}));
        QCOMPARE(SelectedId(), QStringLiteral("P1"));
    }

    // The new task is not found by the search: the search ends so that it
    // can be shown and selected.
    void addingUnderTheChosenRowOfASearchAddsThereAndShowsIt() {
        Type(QStringLiteral("logo"));
        SelectRow("B2");
        // The name "Proofread" does not match "logo", so the new task could not be shown without
        // ending the search.
        dialogs.inputText = QStringLiteral("Proofread");
        window->actAddTaskExecute();

        const TSFProject& website = window->Manager().Projects.Items(0);
        QCOMPARE(website.Tasks.Count(), 8);
        // The new task is appended last, at index 7 of Website's eight tasks.
        const TSFTask& added = website.Tasks.Items(7);
        QCOMPARE(added.ParentID, std::string("B2"));
        QVERIFY(window->edtFind->text().isEmpty());
        QCOMPARE(SelectedId(), QString::fromStdString(added.ID));
        QVERIFY(window->vtTree->isExpanded(Row("B2")));
    }

    void aSortedRowEditsItsOwnTask() {
        window->SelectInTree(QStringLiteral("A1"));
        ClickHeader(ProjectTreeModel::NameColumn);  // Garden, then Website: Content, Layout, Photos
        // After sorting by name, row 0 under P1 is Content (B1), while in plan order it would be
        // Layout (A1), which is the task selected before the sort.
        window->vtTree->selectionModel()->setCurrentIndex(Filter().index(0, 0, Row("P1")),
                                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        std::string edited;
        dialogs.onModal = [&edited](QDialog& dialog) {
            edited = dynamic_cast<TfrmTask&>(dialog).TaskID();
            return int(QDialog::Rejected);
        };
        // The edit command is triggered through its action rather than a double click; it must
        // also use the identifier of the sorted row.
        window->Actions.actEdit->trigger();
        QCOMPARE(QString::fromStdString(edited), QStringLiteral("B1"));
    }

    // Each column by its values, not its texts: "High" before "Lowest",
    // "01/20/2026" before "11/30/2025" and "100%" before "20%" as texts.
    void headerClicksSortAscendingDescendingThenPlanOrder_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("ascending");
        // Names give Content, Layout, Photos. Dates give 2025-11-30, 2026-01-20, 2026-03-05.
        // Priorities give 1, 3, 4 and progress gives 2, 9, 10.
        QTest::newRow("name") << int(ProjectTreeModel::NameColumn) << QStringList({"B1", "A1", "C1"});
        QTest::newRow("end date by time") << int(ProjectTreeModel::EndColumn) << QStringList({"C1", "B1", "A1"});
        QTest::newRow("priority by rank") << int(ProjectTreeModel::PriorityColumn) << QStringList({"B1", "C1", "A1"});
        QTest::newRow("progress by number") << int(ProjectTreeModel::ProgressColumn) << QStringList({"B1", "C1", "A1"});
    }

    void headerClicksSortAscendingDescendingThenPlanOrder() {
        QFETCH(int, column);
        QFETCH(QStringList, ascending);
        QHeaderView* header = window->vtTree->header();
        QCOMPARE(ChildIds("P1"), QStringList({"A1", "B1", "C1"}));

        // The first click on a column sorts it ascending and sets the header's sort indicator to
        // that column.
        ClickHeader(column);
        QCOMPARE(ChildIds("P1"), ascending);
        QCOMPARE(header->sortIndicatorSection(), column);
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);

        ClickHeader(column);
        // The descending order is the ascending list reversed, for example C1, A1, B1 for names.
        QStringList descending(ascending.rbegin(), ascending.rend());
        QCOMPARE(ChildIds("P1"), descending);
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);

        ClickHeader(column);
        // The third click goes back to plan order at every level, projects included, and leaves
        // the filter with no sort column (-1).
        QCOMPARE(ChildIds("P1"), QStringList({"A1", "B1", "C1"}));
        QCOMPARE(ChildIds(nullptr), QStringList({"P1", "P2"}));
        QCOMPARE(Filter().sortColumn(), -1);
    }

    void projectsSortAmongThemselves() {
        ClickHeader(ProjectTreeModel::NameColumn);
        // Sorting by name ascending puts Garden (P2) before Website (P1).
        QCOMPARE(ChildIds(nullptr), QStringList({"P2", "P1"}));
        ClickHeader(ProjectTreeModel::ProgressColumn);  // projects show no progress: plan order
        QCOMPARE(ChildIds(nullptr), QStringList({"P1", "P2"}));
    }

    void anotherColumnStartsAscending() {
        ClickHeader(ProjectTreeModel::NameColumn);
        // Two clicks leave Name sorted descending. The click on Priority that follows starts at
        // ascending and does not carry the descending order over.
        ClickHeader(ProjectTreeModel::NameColumn);
        ClickHeader(ProjectTreeModel::PriorityColumn);
        QCOMPARE(ChildIds("P1"), QStringList({"B1", "C1", "A1"}));
        QCOMPARE(Filter().sortOrder(), Qt::AscendingOrder);
    }

    void theViewsModelKeepsTheItemModelRules() {
        // The tester checks the filter against the item model rules during every step below and
        // reports any breach as a test failure. It lives until the function returns, so the steps
        // themselves are the test.
        QAbstractItemModelTester tester(&Filter(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        Type(QStringLiteral("logo"));
        ClickHeader(ProjectTreeModel::EndColumn);
        window->FillTree();
        window->edtFind->clear();
        window->vtTree->expandAll();
        Type(QStringLiteral("o"));
        ClickHeader(ProjectTreeModel::EndColumn);
        ClickHeader(ProjectTreeModel::EndColumn);
        // Clearing the tree model and then filling it again checks that the filter copes with an
        // empty source followed by a full one.
        window->TreeModel->Clear();
        window->FillTree();
    }
};

FQ_GUI_TEST_MAIN(TreeSearchTest)
#include "TreeSearchTest.moc"
