// Plans that share task lists: one side deletes a task while the other
// gives it a subtask, and every plan and the server keep every task in
// sight, under a parent that is there.
#include <QCoreApplication>
#include <QTest>

#include <memory>

#include "BlockingSync.h"
#include "CalendarServerChoice.h"
#include "GuiTestMain.h"
#include "PlanBuilder.h"
#include "PlanSyncScenes.h"

namespace fq::test {
namespace {

const std::string kNewChild = NumberedId('B', 1);
const std::string kNewGrandchild = NumberedId('B', 2);

// Every task whose parent is neither its project nor a task of it.
std::vector<std::string> StrayTasks(const TSFProjectCollection& plan) {
    std::vector<std::string> strays;
    for (int p = 0; p < plan.Count(); ++p) {
        const TSFProject& project = plan.Items(p);
        for (int t = 0; t < project.Tasks.Count(); ++t) {
            const TSFTask& task = project.Tasks.Items(t);
            if (task.ParentID != project.ID && project.Tasks.IndexOfTask(task.ParentID) < 0) strays.push_back(task.ID);
        }
    }
    return strays;
}

TSFProject& ProjectOf(SyncSide& side) { return *const_cast<TSFProject*>(ProjectIn(side.plan, kProject)); }

}  // namespace

class TeamSyncTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CalendarServer> server_;

private slots:
    void init() { server_ = StartChosenCalendarServer(); }
    void cleanup() { server_.reset(); }

    // One plan deletes the child (and the grandchild with it) while the
    // other gives the child new subtasks: they move up to the parent, in
    // both plans and on the server, whichever side syncs first.
    void subtasksAddedUnderATaskDeletedElsewhereMoveUpToItsParent_data() {
        QTest::addColumn<bool>("deleterFirst");
        QTest::newRow("the deletion reaches the server first") << true;
        QTest::newRow("the subtasks reach the server first") << false;
    }

    void subtasksAddedUnderATaskDeletedElsewhereMoveUpToItsParent() {
        QFETCH(bool, deleterFirst);
        SyncSide deleter(AccountOf(*server_));
        FillPlan(deleter.plan);
        SYNCED(deleter.Sync(At(kStart), {kProject}));
        SyncSide adder(AccountOf(*server_));
        SYNCED(adder.Sync(At(kStart + 1)));
        for (const std::string& id : {kGrandchild, kChild})
            ProjectOf(deleter).Tasks.Delete(ProjectOf(deleter).Tasks.IndexOfTask(id));
        AddTask(ProjectOf(adder), kNewChild, "Fold it", kChild);
        AddTask(ProjectOf(adder), kNewGrandchild, "Find an envelope", kNewChild);

        SyncSide* order[] = {deleterFirst ? &deleter : &adder, deleterFirst ? &adder : &deleter};
        std::time_t now = kStart + 10;
        for (int round = 0; round < 2; ++round)
            for (SyncSide* side : order) SYNCED(side->Sync(At(++now)));

        for (SyncSide* side : order) {
            QCOMPARE(StrayTasks(side->plan), std::vector<std::string>());
            QVERIFY(TaskIn(side->plan, kChild) == nullptr);
            QVERIFY(TaskIn(side->plan, kGrandchild) == nullptr);
            QCOMPARE(TaskIn(side->plan, kNewChild)->ParentID, kParent);
            QCOMPARE(TaskIn(side->plan, kNewGrandchild)->ParentID, kNewChild);
        }
        QCOMPARE(Picture(adder.plan), Picture(deleter.plan));
        const QByteArray stored = ClientOf(*server_).Send("GET", TodoPath(*server_, kNewChild)).body;
        QVERIFY2(stored.contains("RELATED-TO;RELTYPE=PARENT:" + QByteArray::fromStdString(kParent)), stored.constData());
    }

    // Another client deletes a parent's to-do and leaves its children's.
    void childrenOfAToDoDeletedByAnotherClientMoveUp() {
        SyncSide side(AccountOf(*server_));
        FillPlan(side.plan);
        SYNCED(side.Sync(At(kStart), {kProject}));
        DavClient client = ClientOf(*server_);
        QVERIFY(Deleted(client.Send("DELETE", TodoPath(*server_, kChild))));

        const auto result = side.Sync(At(kStart + 10));
        SYNCED(result);
        QCOMPARE(StrayTasks(side.plan), std::vector<std::string>());
        QVERIFY(TaskIn(side.plan, kChild) == nullptr);
        QCOMPARE(TaskIn(side.plan, kGrandchild)->ParentID, kParent);
        QVERIFY(client.Send("GET", TodoPath(*server_, kGrandchild)).body.contains("RELATED-TO;RELTYPE=PARENT:" +
                                                                         QByteArray::fromStdString(kParent)));
        // Nothing is left for another sync.
        const auto again = side.Sync(At(kStart + 20));
        SYNCED(again);
        QCOMPARE(side.Counts().puts, 0);
        QVERIFY(again.Value().changes.empty());
    }

    // The user gives the task a subtask while a sync that deletes it runs:
    // the subtask moves up once the sync is brought into the plan.
    void aSubtaskAddedWhileTheSyncDeletesItsParentMovesUp() {
        SyncSide side(AccountOf(*server_));
        FillPlan(side.plan);
        SYNCED(side.Sync(At(kStart), {kProject}));
        QVERIFY(Deleted(ClientOf(*server_).Send("DELETE", TodoPath(*server_, kGrandchild))));
        QVERIFY(Deleted(ClientOf(*server_).Send("DELETE", TodoPath(*server_, kChild))));
        QNetworkAccessManager network;
        sync::DavConnection connection(network, AccountOf(*server_));
        const auto report = sync::SyncPlanAndWait(connection, side.plan, side.state, At(kStart + 10));
        SYNCED(report);

        AddTask(ProjectOf(side), kNewChild, "Fold it", kChild);
        QVERIFY(sync::ApplySync(report.Value(), side.plan));
        QCOMPARE(StrayTasks(side.plan), std::vector<std::string>());
        QVERIFY(TaskIn(side.plan, kChild) == nullptr);
        QCOMPARE(TaskIn(side.plan, kNewChild)->ParentID, kParent);
    }
};

}  // namespace fq::test

FQ_GUI_TEST_MAIN_WITH(fq::test::TeamSyncTest, QCoreApplication)
#include "TeamSyncTest.moc"
