// The project tree makes a node's children only when something needs them:
// whatever order they are made in, the tree is the one the whole plan gives,
// tangled hand-edited parents included, and only what is asked for is made.
#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QListView>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>

#include "FolderListModel.h"
#include "GuiTestMain.h"
#include "PlanBuilder.h"
#include "ProjectTreeModel.h"
#include "RecordingDialogs.h"
#include "ShellLibraryMarker.h"
#include "TaskTreeFilter.h"
#include "uMain.h"

using namespace fq;

namespace {

using test::AddProject;
using test::AddTask;

// Each node as its identifier, indented by two blanks per level, in
// pre-order, made by walking the model.
QStringList TreeLines(const QAbstractItemModel& model, const QModelIndex& parent = {}, int depth = 0) {
    QStringList lines;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        lines << QString(depth * 2, QLatin1Char(' ')) + static_cast<const ProjectTreeModel&>(model).NodeData(index)->ID;
        lines += TreeLines(model, index, depth + 1);
    }
    return lines;
}

QStringList Ids(const TSFProjectCollection& projects) {
    QStringList ids;
    for (int p = 0; p < projects.Count(); ++p) {
        ids << QString::fromStdString(projects.Items(p).ID);
        for (int t = 0; t < projects.Items(p).Tasks.Count(); ++t) ids << QString::fromStdString(projects.Items(p).Tasks.Items(t).ID);
    }
    return ids;
}

struct TreeCase {
    const char* name;
    std::function<void(TSFProjectCollection&)> build;
    QStringList tree;
};

const TreeCase kTreeCases[] = {
    {"missing, foreign, self and cyclic parents are left out",
     [](TSFProjectCollection& projects) {
         TSFProject& website = AddProject(projects, "P1", "Website");
         AddTask(website, "T1", "Layout", "P1");
         AddTask(website, "T2", "Grid", "T1");
         AddTask(website, "M1", "Orphan", "missing");
         AddTask(website, "F1", "Foreign", "Q1");
         AddTask(website, "S1", "Itself", "S1");
         AddTask(website, "C1", "Loop A", "C2");
         AddTask(website, "C2", "Loop B", "C1");
         AddTask(website, "C3", "Below the loop", "C1");
         AddTask(website, "T3", "Content", "P1");
         AddTask(AddProject(projects, "P2", "Other"), "Q1", "Elsewhere", "P2");
     },
     {"P1", "  T1", "    T2", "  T3", "P2", "  Q1"}},
    {"children listed before their parents",
     [](TSFProjectCollection& projects) {
         TSFProject& project = AddProject(projects, "P1", "Website");
         AddTask(project, "A3", "Third", "A2");
         AddTask(project, "A2", "Second", "A1");
         AddTask(project, "A1", "First", "P1");
     },
     {"P1", "  A1", "    A2", "      A3"}},
    {"siblings in list order, each followed by its subtree",
     [](TSFProjectCollection& projects) {
         TSFProject& project = AddProject(projects, "P1", "Website");
         AddTask(project, "X1", "x1", "P1");
         AddTask(project, "X2", "x2", "X1");
         AddTask(project, "Y1", "y1", "P1");
         AddTask(project, "X3", "x3", "X2");
         AddTask(project, "Y2", "y2", "Y1");
         AddTask(project, "X4", "x4", "X1");
     },
     {"P1", "  X1", "    X2", "      X3", "    X4", "  Y1", "    Y2"}},
    {"a project without tasks and one whose tasks all stray",
     [](TSFProjectCollection& projects) {
         AddProject(projects, "P1", "Empty");
         AddTask(AddProject(projects, "P2", "Stray"), "Z1", "z", "nowhere");
     },
     {"P1", "P2"}},
    {"an identifier repeated in a later project leaves that task and its subtree out",
     [](TSFProjectCollection& projects) {
         AddTask(AddProject(projects, "P1", "First"), "D1", "d", "P1");
         TSFProject& second = AddProject(projects, "P2", "Second");
         AddTask(second, "D1", "d again", "P2");
         AddTask(second, "E1", "under d again", "D1");
     },
     {"P1", "  D1", "P2"}},
    {"a task carrying its own project's identifier is left out",
     [](TSFProjectCollection& projects) {
         TSFProject& project = AddProject(projects, "P1", "Website");
         AddTask(project, "P1", "Same as the project", "P1");
         AddTask(project, "K2", "k2", "P1");
     },
     {"P1", "  K2"}},
    {"a task carrying a later project's identifier comes before that project",
     [](TSFProjectCollection& projects) {
         AddTask(AddProject(projects, "P1", "First"), "P2", "Same as the next project", "P1");
         AddTask(AddProject(projects, "P2", "Second"), "R1", "r", "P2");
     },
     {"P1", "  P2", "P2", "  R1"}},
    {"an identifier repeated in one project: the first made in pre-order stays",
     [](TSFProjectCollection& projects) {
         TSFProject& project = AddProject(projects, "P1", "Website");
         AddTask(project, "A", "a", "P1");
         AddTask(project, "B", "b under the project", "P1");
         AddTask(project, "B", "b under a", "A");
         AddTask(project, "C", "under b", "B");
     },
     {"P1", "  A", "    B", "      C"}},
};

}  // namespace

class LazyTreeTest : public QObject {
    Q_OBJECT

    ShellLibraryMarker marker;
    test::RecordingDialogs dialogs;
    std::unique_ptr<TfrmMain> window;

    ProjectTreeModel& Model() { return *window->TreeModel; }
    void Fill(const std::function<void(TSFProjectCollection&)>& build) {
        window->Manager().Projects.Clear();
        build(window->Manager().Projects);
        window->FillTree();
    }
    QModelIndex Node(const char* id) { return Model().IndexOfId(QString::fromLatin1(id)); }
    // The node's row in vtTree.
    QModelIndex Row(const QString& id) { return window->TreeFilter->IndexOfId(id); }
    QModelIndex Row(const char* id) { return Row(QString::fromLatin1(id)); }

    // P1: A1 > A2 > A3 > A4, with A2b (holding A2c) beside A2 and B1
    // (holding B2) beside A1; P2: Q1 > Q2.
    static void DeepPlan(TSFProjectCollection& projects) {
        TSFProject& first = AddProject(projects, "P1", "Website");
        AddTask(first, "A1", "a1", "P1");
        AddTask(first, "A2", "a2", "A1");
        AddTask(first, "A3", "a3", "A2");
        AddTask(first, "A4", "a4", "A3");
        AddTask(first, "A2b", "a2b", "A1");
        AddTask(first, "A2c", "a2c", "A2b");
        AddTask(first, "B1", "b1", "P1");
        AddTask(first, "B2", "b2", "B1");
        TSFProject& second = AddProject(projects, "P2", "Garden");
        AddTask(second, "Q1", "Beds", "P2");
        AddTask(second, "Q2", "Roses", "Q1");
    }

private slots:
    void init() {
        dialogs.calls.clear();
        dialogs.inputAccepted = true;
        dialogs.confirmAnswer = true;
        window = std::make_unique<TfrmMain>(QStringList(), WindowServices{marker, dialogs});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup() {
        window.reset();
        std::filesystem::remove_all(ProjectFilePath());
    }

    void theTreeIsTheWholePlansWhateverIsMadeFirst() {
        for (const TreeCase& treeCase : kTreeCases) {
            Fill(treeCase.build);
            QVERIFY2(TreeLines(Model()) == treeCase.tree, treeCase.name);

            // Every identifier looked up first, from the end of the plan.
            Fill(treeCase.build);
            QStringList ids = Ids(window->Manager().Projects);
            std::reverse(ids.begin(), ids.end());
            QStringList idsInTree;
            for (const QString& line : treeCase.tree) idsInTree << line.trimmed();
            for (const QString& id : ids) {
                const QModelIndex index = Model().IndexOfId(id);
                QVERIFY2(index.isValid() == idsInTree.contains(id), qPrintable(QStringLiteral("%1: %2").arg(treeCase.name, id)));
                if (index.isValid()) QCOMPARE(Model().NodeData(index)->ID, id);
            }
            QVERIFY2(TreeLines(Model()) == treeCase.tree, treeCase.name);

            // The view expanding everything.
            Fill(treeCase.build);
            window->vtTree->expandAll();
            QVERIFY2(TreeLines(Model()) == treeCase.tree, treeCase.name);
        }
    }

    void selectingADeepTaskMakesAndExpandsOnlyItsAncestors() {
        Fill(DeepPlan);
        QCOMPARE(Model().MadeNodeCount(), 2);
        window->SelectInTree(QStringLiteral("A4"));

        for (const char* ancestor : {"P1", "A1", "A2", "A3"}) QVERIFY2(window->vtTree->isExpanded(Row(ancestor)), ancestor);
        for (const char* other : {"A4", "A2b", "B1", "P2"}) QVERIFY2(!window->vtTree->isExpanded(Row(other)), other);
        QCOMPARE(window->vtTree->selectionModel()->selectedRows(), QModelIndexList{Row("A4")});
        QCOMPARE(window->ListModel->rowCount(), 0);
    }

    // Counted before anything else is looked up: the projects, and the
    // children of P1, A1, A2 and A3, which the expanded rows show.
    void selectingADeepTaskMakesNothingBesideTheRowsShown() {
        Fill(DeepPlan);
        window->SelectInTree(QStringLiteral("A4"));
        QCOMPARE(Model().MadeNodeCount(), 2 + 2 + 2 + 1 + 1);
        // Rows not expanded still show whether they have children.
        QVERIFY(Model().hasChildren(Node("A2b")));
        QVERIFY(Model().hasChildren(Node("P2")));
        QVERIFY(!Model().hasChildren(Node("A4")));
        QCOMPARE(Model().MadeNodeCount(), 8);
    }

    void addingATaskToAProjectNeverExpanded() {
        Fill(DeepPlan);
        window->SelectInTree(QStringLiteral("P2"));
        QVERIFY(!window->vtTree->isExpanded(Row("P2")));
        dialogs.inputText = QStringLiteral("Tulips");
        window->actAddTaskExecute();

        const TSFProject& garden = window->Manager().Projects.Items(1);
        QCOMPARE(garden.Tasks.Count(), 3);
        const QString added = QString::fromStdString(garden.Tasks.Items(2).ID);
        QCOMPARE(window->vtTree->selectionModel()->selectedRows(), QModelIndexList{Row(added)});
        QVERIFY(window->vtTree->isExpanded(Row("P2")));
        QCOMPARE(TreeLines(Model()).mid(TreeLines(Model()).indexOf(QStringLiteral("P2"))),
                 QStringList({"P2", "  Q1", "    Q2", "  " + added}));
    }

    void removingATaskListedByAProjectNeverExpanded() {
        Fill(DeepPlan);
        window->SelectInTree(QStringLiteral("P2"));
        window->vtTreeClick();
        QCOMPARE(window->ListModel->rowCount(), 2);
        window->lvFolders->selectionModel()->select(window->ListModel->index(0), QItemSelectionModel::ClearAndSelect);
        window->actRemoveExecute();

        QCOMPARE(window->Manager().Projects.Items(1).Tasks.Count(), 0);  // Q1 with Q2, after the question
        QCOMPARE(dialogs.calls.filter(QStringLiteral("Confirm(")).size(), 1);
        QCOMPARE(window->vtTree->selectionModel()->selectedRows(), QModelIndexList{Row("P2")});
        QVERIFY(!Model().hasChildren(Node("P2")));
        QCOMPARE(TreeLines(Model()).last(), QStringLiteral("P2"));
    }

    void deletingADeepTaskSelectedWithoutExpandingByHand() {
        Fill(DeepPlan);
        window->SelectInTree(QStringLiteral("A3"));
        window->actRemoveTaskExecute();

        QCOMPARE(window->Manager().Projects.Items(0).Tasks.Count(), 6);  // A3 and A4 gone, after the question
        QCOMPARE(window->vtTree->selectionModel()->selectedRows(), QModelIndexList{Row("P1")});
        QCOMPARE(TreeLines(Model()), QStringList({"P1", "  A1", "    A2", "    A2b", "      A2c", "  B1", "    B2", "P2", "  Q1", "    Q2"}));
    }

    // What the fill copied is shown, also for nodes made after the plan
    // changed without the tree being filled again.
    void nodesMadeLaterShowThePlanAsItWasAtTheFill() {
        Fill(DeepPlan);
        TSFProject& garden = window->Manager().Projects.Items(1);
        garden.Tasks.Items(1).TaskName = "Changed";
        garden.Tasks.Items(1).ParentID = "P2";
        garden.Tasks.Delete(0);

        QCOMPARE(Node("Q2").data().toString(), QStringLiteral("Roses"));
        QCOMPARE(Model().NodeData(Node("Q2"))->ParentID, QStringLiteral("Q1"));
        QCOMPARE(Node("Q1").data().toString(), QStringLiteral("Beds"));
        QCOMPARE(Node("Q1").siblingAtColumn(ProjectTreeModel::PriorityColumn).data().toString(), QString());
    }

    // A project's tasks are copied when first needed; whatever way the
    // window has of changing the plan copies the rest first.
    void everyWayTheWindowChangesThePlanKeepsTheFillFirst() {
        dialogs.inputAccepted = false;
        const std::pair<const char*, std::function<void()>> ways[] = {
            {"a command", [&] { window->actNewProjectExecute(); }},
            {"a save", [&] { window->SavePlan(); }},
            {"handing out the plan", [&] { window->Manager(); }},
        };
        for (const auto& [name, way] : ways) {
            Fill(DeepPlan);
            QVERIFY2(!Model().HoldsFilledPlan(), name);
            way();
            QVERIFY2(Model().HoldsFilledPlan(), name);
        }
    }

    // A change to the plan's lists made without the tree keeping its fill
    // first (a fault of the caller) leaves out the tasks of projects not
    // copied yet, rather than take those now at their place or fail.
    void aChangeThatDidNotKeepTheFillFirstShowsNoOtherProjectsTasks() {
        TSFProjectManager plan;
        DeepPlan(plan.Projects);
        ProjectTreeModel model(plan);
        model.FillTree();
        plan.Projects.Delete(0);  // P2 is now first, and there is no second
        for (int row = 0; row < 2; ++row) {
            const QModelIndex project = model.index(row, 0);
            QCOMPARE(model.rowCount(project), 0);
        }
        QCOMPARE(model.NodeData(model.index(1, 0))->ID, QStringLiteral("P2"));
    }

    // Another plan in the process (the other side of a merge, a plan being
    // read) changing its lists is no change to this one: the projects not
    // copied yet still show their tasks.
    void aChangeToAnotherPlanLeavesThisPlansTasksShown() {
        TSFProjectManager plan;
        DeepPlan(plan.Projects);
        ProjectTreeModel model(plan);
        model.FillTree();
        TSFProjectManager other;
        DeepPlan(other.Projects);
        other.Projects.Delete(0);
        other.Projects.Items(0).Tasks.Delete(0);
        QCOMPARE(model.rowCount(model.index(0, 0)), 2);
        QCOMPARE(model.rowCount(model.index(1, 0)), 1);
    }

    void theModelKeepsTheItemModelRulesWhileNodesAreMade() {
        QAbstractItemModelTester tester(&Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        Fill(DeepPlan);
        window->vtTree->expand(Row("P2"));
        window->SelectInTree(QStringLiteral("A4"));
        window->vtTree->expandAll();
        for (const TreeCase& treeCase : kTreeCases) {
            Fill(treeCase.build);
            window->vtTree->expandAll();
        }
        Model().Clear();
    }
};

FQ_GUI_TEST_MAIN(LazyTreeTest)
#include "LazyTreeTest.moc"
