// Plans that share task lists, a user's on two machines or two users' (a
// list one shares with the other, added by its address): every change
// reaches every plan, and when one side deletes a task while the other gives
// it a subtask, every plan and the server keep every task in sight, under a
// parent that is there.
#include <QCoreApplication>
#include <QTest>

#include <memory>
#include <random>
#include <set>

#include "BlockingSync.h"
#include "CalendarServerChoice.h"
#include "GuiTestMain.h"
#include "PlanBuilder.h"
#include "PlanSyncScenes.h"
#include "RadicaleServer.h"
#include "SyncSettings.h"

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

TSFProject& ProjectOf(SyncSide& side, const std::string& id = kProject) {
    return *const_cast<TSFProject*>(ProjectIn(side.plan, id));
}

sync::DavAccount PartnerAccount(const RadicaleServer& server, const std::string& address = "/") {
    return {QUrl(QString::fromStdString(server.BaseUrl() + address)), RadicaleServer::kPartner,
            RadicaleServer::kPassword, {}};
}

std::string SharedListUrl(const RadicaleServer& server) {
    return server.BaseUrl() + "/" + RadicaleServer::kUser + "/" + RadicaleServer::kSharedList + "/";
}

// The owner's shared list, holding the three generations of tasks: made by
// another client, then filled by the owner's plan. The project it is.
std::string ShareList(const RadicaleServer& server, SyncSide& owner) {
    DavClient client = ClientOf(server);
    if (client.MakeTaskList(PathInList(server, RadicaleServer::kSharedList, ""), "Shared work").status != 201)
        qFatal("no shared list");
    const auto first = owner.Sync(At(kStart));
    if (!first.Ok() || owner.plan.Count() != 1) qFatal("the shared list did not come in");
    TSFProject& project = owner.plan.Items(0);
    AddTask(project, kParent, "Send the offer", project.ID);
    AddTask(project, kChild, "Print it", kParent);
    AddTask(project, kGrandchild, "Buy paper", kChild);
    if (!owner.Sync(At(kStart + 1)).Ok()) qFatal("the shared list was not filled");
    return project.ID;
}

// The identifiers of the to-dos' tasks in the list, as a plan's sync state
// names them, and their number on the server.
std::set<std::string> SyncedTasks(const SyncSide& side) {
    std::set<std::string> tasks;
    for (const sync::ListState& list : side.state.lists)
        for (const sync::TodoState& todo : list.todos) tasks.insert(todo.task);
    return tasks;
}

// The owner's list shared with the partner, who added it by its address and
// synced once.
struct SharedList {
    SharedList()
        : server(RadicaleServer::Options{.partner = true}),
          owner(AccountOf(server)),
          project(ShareList(server, owner)),
          partner(PartnerAccount(server)) {
        AddListByAddress(partner.state, SharedListUrl(server));
        if (!partner.Sync(At(kStart + 10)).Ok()) qFatal("the partner's first sync failed");
    }

    RadicaleServer server;
    SyncSide owner;
    const std::string project;
    SyncSide partner;
};

std::set<std::string> TasksOf(const TSFProject& project) {
    std::set<std::string> tasks;
    for (int t = 0; t < project.Tasks.Count(); ++t) tasks.insert(project.Tasks.Items(t).ID);
    return tasks;
}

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

    // The partner finds nothing of the owner's at home, adds the shared list
    // by its address and has it as a project; changes travel both ways.
    void aListSharedByAnotherUserComesInOnceAddedByItsAddress() {
        if (server_->Name() != "radicale") QSKIP("two users sharing a list: radicale's run has it");
        RadicaleServer shared(RadicaleServer::Options{.partner = true});
        SyncSide owner(AccountOf(shared));
        const std::string project = ShareList(shared, owner);
        SyncSide partner(PartnerAccount(shared));
        SYNCED(partner.Sync(At(kStart + 10)));
        QCOMPARE(partner.plan.Count(), 0);

        AddListByAddress(partner.state, SharedListUrl(shared));
        SYNCED(partner.Sync(At(kStart + 20)));
        QCOMPARE(Picture(partner.plan), Picture(owner.plan));
        QCOMPARE(partner.plan.Items(0).ProjectName, std::string("Shared work"));

        EditableTaskIn(partner.plan, kChild).Progress = 10;
        AddTask(ProjectOf(owner, project), kNewChild, "Fold it", kParent);
        SYNCED(partner.Sync(At(kStart + 30)));
        SYNCED(owner.Sync(At(kStart + 40)));
        SYNCED(partner.Sync(At(kStart + 50)));
        QCOMPARE(TaskIn(owner.plan, kChild)->Progress, 10);
        QCOMPARE(Picture(partner.plan), Picture(owner.plan));
        // Nothing changed since: the partner's sync asks the home and the
        // shared list once each.
        SYNCED(partner.Sync(At(kStart + 60)));
        QCOMPARE(partner.Counts().requests, 2);
    }

    // Unticked and ticked again, the shared project syncs with the shared
    // list again, not with a list of its own made anew.
    void aSharedListStoppedAndStartedAgainIsTheSameList() {
        if (server_->Name() != "radicale") QSKIP("two users sharing a list: radicale's run has it");
        SharedList shared;
        SyncSide& owner = shared.owner;
        SyncSide& partner = shared.partner;
        StopSyncing(partner.state, shared.project);
        SYNCED(partner.Sync(At(kStart + 20)));
        EditableTaskIn(partner.plan, kParent).TaskName = "Renamed while not syncing";

        StartSyncing(partner.state, shared.project);
        SYNCED(partner.Sync(At(kStart + 30)));
        QCOMPARE(partner.state.lists.size(), std::size_t{1});
        QCOMPARE(partner.state.lists[0].url, SharedListUrl(shared.server));
        SYNCED(owner.Sync(At(kStart + 40)));
        QCOMPARE(TaskIn(owner.plan, kParent)->TaskName, std::string("Renamed while not syncing"));
        QCOMPARE(Picture(partner.plan), Picture(owner.plan));
    }

    // A list's own address given as the server's is that list.
    void aListsAddressGivenAsTheServerIsThatList() {
        if (server_->Name() != "radicale") QSKIP("two users sharing a list: radicale's run has it");
        RadicaleServer shared(RadicaleServer::Options{.partner = true});
        SyncSide owner(AccountOf(shared));
        ShareList(shared, owner);
        SyncSide partner(PartnerAccount(shared, std::string("/") + RadicaleServer::kUser + "/" +
                                                    RadicaleServer::kSharedList + "/"));
        SYNCED(partner.Sync(At(kStart + 10)));
        QCOMPARE(Picture(partner.plan), Picture(owner.plan));
        QCOMPARE(partner.state.addedLists, std::vector<std::string>{SharedListUrl(shared)});
    }

    // Two users edit the shared list at random (a fixed seed) and sync in
    // turn; once both synced after the last edit, both plans and the
    // server hold the same tasks, none twice, none lost, none out of sight.
    void twoUsersReachTheSameListAfterRandomEditsAndSyncs() {
        if (server_->Name() != "radicale") QSKIP("two users sharing a list: radicale's run has it");
        SharedList shared;
        SyncSide& owner = shared.owner;
        SyncSide& partner = shared.partner;
        const std::string& project = shared.project;
        std::time_t now = kStart + 10;
        QVERIFY(ProjectIn(partner.plan, project) != nullptr);

        std::mt19937 random(20261214);
        SyncSide* sides[] = {&owner, &partner};
        std::time_t lastEdit[] = {now, now};
        std::set<std::string> made;
        std::set<std::string> deleted;
        for (int step = 0; step < 120; ++step) {
            const int which = static_cast<int>(random() % 2);
            SyncSide& side = *sides[which];
            TSFProject& tasks = ProjectOf(side, project);
            const int count = tasks.Tasks.Count();
            const int action = static_cast<int>(random() % 8);
            ++now;
            const auto anyTask = [&] { return std::string(tasks.Tasks.Items(static_cast<int>(random() % count)).ID); };
            if (action <= 1 || count == 0) {
                const std::string parent = count > 0 && random() % 2 ? anyTask() : project;
                const std::string id = NumberedId(which == 0 ? 'B' : 'C', step);
                AddTask(tasks, id, "Task " + std::to_string(step), parent);
                made.insert(id);
            } else if (action == 2) {
                // As the window removes a task: with its subtasks.
                const std::string id = anyTask();
                std::set<std::string> subtree = {id};
                for (bool grew = true; grew;) {
                    grew = false;
                    for (int t = 0; t < tasks.Tasks.Count(); ++t)
                        if (subtree.count(tasks.Tasks.Items(t).ParentID) != 0)
                            grew = subtree.insert(tasks.Tasks.Items(t).ID).second || grew;
                }
                for (const std::string& gone : subtree) tasks.Tasks.Delete(tasks.Tasks.IndexOfTask(gone));
                deleted.insert(subtree.begin(), subtree.end());
            } else if (action <= 4) {
                tasks.Tasks.Items(static_cast<int>(random() % count)).TaskName = "Renamed at " + std::to_string(now);
            } else if (action == 5) {
                TSFTask& task = tasks.Tasks.Items(static_cast<int>(random() % count));
                task.Progress = static_cast<int>(random() % 11);
                task.Priority = 1 + static_cast<int>(random() % 5);
            } else {
                SYNCED(side.Sync(At(now, lastEdit[which])));
                continue;
            }
            lastEdit[which] = now;
        }
        for (int round = 0; round < 2; ++round)
            for (int which = 0; which < 2; ++which) SYNCED(sides[which]->Sync(At(++now, lastEdit[which])));

        QCOMPARE(Picture(partner.plan), Picture(owner.plan));
        for (SyncSide* side : sides) {
            QCOMPARE(StrayTasks(side->plan), std::vector<std::string>());
            const std::set<std::string> inPlan = TasksOf(*ProjectIn(side->plan, project));
            QCOMPARE(static_cast<int>(inPlan.size()), ProjectIn(side->plan, project)->Tasks.Count());
            QCOMPARE(SyncedTasks(*side), inPlan);
            for (const std::string& id : made)
                if (deleted.count(id) == 0) QVERIFY2(inPlan.count(id) != 0, id.c_str());
        }
        const DavAnswer listing = ClientOf(shared.server).Send(
            "PROPFIND", PathInList(shared.server, RadicaleServer::kSharedList, ""),
            "<?xml version=\"1.0\"?><D:propfind xmlns:D=\"DAV:\"><D:prop><D:getetag/></D:prop></D:propfind>",
            {{"Depth", "1"}, {"Content-Type", "application/xml; charset=utf-8"}});
        QCOMPARE(static_cast<int>(listing.body.count(".ics</")), ProjectIn(owner.plan, project)->Tasks.Count());
    }
};

}  // namespace fq::test

FQ_GUI_TEST_MAIN_WITH(fq::test::TeamSyncTest, QCoreApplication)
#include "TeamSyncTest.moc"
