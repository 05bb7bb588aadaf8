// The plan synced two ways with a real calendar server (Debian's radicale,
// or the one the test run asks for: CalendarServerChoice.h):
// what one side changed reaches the other, a change on both sides is merged
// field by field, deletions travel, what other clients wrote survives, and a
// server that misbehaves stops the sync with a clear error, leaving the plan
// and the sync state as they were.
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QTest>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "CalendarServerChoice.h"
#include "DateTime.h"
#include "ItemCopies.h"
#include "DavClient.h"
#include "LocalServerStart.h"
#include "GuiTestMain.h"
#include "MisbehavingServer.h"
#include "PlanBuilder.h"
#include "PlanSyncScenes.h"
#include "RadicaleServer.h"
#include "SyncSide.h"
#include "SyncState.h"
#include "TempFolder.h"
#include "TaskFingerprint.h"
#include "TaskRecurrence.h"

namespace fq::test {

// Each test function gets its own calendar server: QTest calls init before every test and every
// data row, and cleanup after, so no test sees lists, to-dos or sync tokens left by another. Tests
// that need something only one server offers check server_->Name() and skip on the others.
class PlanSyncTest : public QObject {
    Q_OBJECT

private:
    // Owned by the fixture and replaced for every test by init; a test that builds a second server
    // (the TLS one) owns that one itself.
    std::unique_ptr<CalendarServer> server_;

private slots:
    void init() { server_ = StartChosenCalendarServer(); }
    // Destroys the server before the next init makes a new one, so two servers of the suite never
    // run at once.
    void cleanup() { server_.reset(); }

    // SyncedSide hands back a side whose plan already went up once; its three puts are the three
    // to-dos (parent, child, grandchild) that a synced scene's state holds.
    void aPlanOfNestedTasksWithFoldersReachesAnotherPlanWhole() {
        const std::unique_ptr<SyncSide> first = SyncedSide(*server_);
        QCOMPARE(first->Counts().puts, 3);

        // A side built only from the account starts with an empty plan, so everything it ends
        // with, folders and nesting included, came from the server.
        SyncSide second(AccountOf(*server_));
        const auto result = second.Sync(At(kStart + 10));
        SYNCED(result);
        QCOMPARE(Picture(second.plan), Picture(first->plan));
        const TSFTask* parent = TaskIn(second.plan, kParent);
        QVERIFY(parent != nullptr);
        QCOMPARE(parent->Folders.Count(), 1);
        // The path holds a comma, which iCalendar text values escape, and a non-ASCII letter, so
        // equality here shows both survive the trip out and back.
        QCOMPARE(parent->Folders.Items(0).Path, std::string("/home/user/Offers/Müller, GmbH"));
        QCOMPARE(parent->Folders.Items(0).Files, std::vector<std::string>{"/home/user/Offers/Müller, GmbH/offer.odt"});
        // The grandchild's parent is the child, not the project, so the nesting travels and is not
        // flattened.
        QCOMPARE(TaskIn(second.plan, kGrandchild)->ParentID, kChild);
        QCOMPARE(ProjectIn(second.plan, kProject)->ProjectName, std::string("Offers"));

        // Nothing changed since: nothing is sent or fetched again.
        const auto again = first->Sync(At(kStart + 20));
        SYNCED(again);
        // Counts holds what the last sync did, not a running total: it read 3 after the first sync
        // and 0 after this one.
        QCOMPARE(first->Counts().puts, 0);
        QCOMPARE(again.Value().fetched, 0);
        QVERIFY(again.Value().changes.empty());
    }

    // The plan renames the parent at kStart + 100, the At call's second argument, and the server
    // sets its completion at kStart + 200. Since the two changes touch different fields, both are
    // kept whatever their times.
    void changesOfDifferentFieldsOnBothSidesAreBothKept() {
        const std::unique_ptr<SyncSide> side = SyncedSide(*server_);
        TSFTask* parent = const_cast<TSFTask*>(TaskIn(side->plan, kParent));
        parent->TaskName = "Send the offer today";
        EditOnServer(*server_, kParent, "PERCENT-COMPLETE", "80", kStart + 200);

        SYNCED(side->Sync(At(kStart + 300, kStart + 100)));
        QCOMPARE(TaskIn(side->plan, kParent)->TaskName, std::string("Send the offer today"));
        // PERCENT-COMPLETE 80 comes into the plan as Progress 8: the plan counts progress in
        // tenths, and the random test below draws it from 0 to 10.
        QCOMPARE(TaskIn(side->plan, kParent)->Progress, 8);

        SyncSide other(AccountOf(*server_));
        SYNCED(other.Sync(At(kStart + 400)));
        QCOMPARE(Picture(other.plan), Picture(side->plan));
    }

    void theSameFieldChangedOnBothSidesTakesTheLaterChange_data() {
        QTest::addColumn<bool>("serverLater");
        QTest::newRow("the server's later") << true;
        QTest::newRow("the plan's later") << false;
    }

    void theSameFieldChangedOnBothSidesTakesTheLaterChange() {
        QFETCH(bool, serverLater);
        const std::unique_ptr<SyncSide> side = SyncedSide(*server_);
        TSFTask* parent = const_cast<TSFTask*>(TaskIn(side->plan, kParent));
        parent->TaskName = "Named in the plan";
        parent->Description = "Described in the plan";
        // With serverLater, the plan's edit is at kStart + 100 and the server's at kStart + 300,
        // so the server's SUMMARY wins. Without it, the times swap (300 against 100) and the
        // plan's name stays.
        const std::time_t planChange = kStart + (serverLater ? 100 : 300);
        const std::time_t serverChange = kStart + (serverLater ? 300 : 100);
        EditOnServer(*server_, kParent, "SUMMARY", "Named on the server", serverChange);
        // Only the server touches PRIORITY, so its change comes in whichever side is later. The
        // iCalendar value 1 arrives as Priority 5, the same mapping the foreign-list test shows.
        EditOnServer(*server_, kParent, "PRIORITY", "1", serverChange + 1);

        SYNCED(side->Sync(At(kStart + 500, planChange)));
        const TSFTask* merged = TaskIn(side->plan, kParent);
        QCOMPARE(merged->TaskName, std::string(serverLater ? "Named on the server" : "Named in the plan"));
        // Nothing else is lost.
        QCOMPARE(merged->Description, std::string("Described in the plan"));
        QCOMPARE(merged->Priority, 5);
        SyncSide other(AccountOf(*server_));
        SYNCED(other.Sync(At(kStart + 600)));
        QCOMPARE(Picture(other.plan), Picture(side->plan));
    }

    // A change beats a deletion in both directions: the to-do deleted in the plan comes back with
    // the server's edit, and the one deleted on the server is written again from the plan.
    void aTaskDeletedOnOneSideAndChangedOnTheOtherStays() {
        const std::unique_ptr<SyncSide> side = SyncedSide(*server_);
        // Deleted in the plan, changed on the server.
        TSFProject& project = *const_cast<TSFProject*>(ProjectIn(side->plan, kProject));
        project.Tasks.Delete(project.Tasks.IndexOfTask(kGrandchild));
        EditOnServer(*server_, kGrandchild, "SUMMARY", "Buy more paper", kStart + 100);
        // Changed in the plan, deleted on the server.
        project.Tasks.Items(project.Tasks.IndexOfTask(kChild)).TaskName = "Print it twice";
        DavClient client = ClientOf(*server_);
        // The DELETE goes around the side, straight to the server, as another client's would.
        QVERIFY(Deleted(client.Send("DELETE", TodoPath(*server_, kChild))));

        // The plan's edits are dated kStart + 50 and the server's at kStart + 100; the outcome
        // does not turn on which is later, because no field was changed on both sides.
        SYNCED(side->Sync(At(kStart + 200, kStart + 50)));
        QVERIFY(TaskIn(side->plan, kGrandchild) != nullptr);
        QCOMPARE(TaskIn(side->plan, kGrandchild)->TaskName, std::string("Buy more paper"));
        QCOMPARE(TaskIn(side->plan, kChild)->TaskName, std::string("Print it twice"));
        // The server answers 200 to a GET again, so the sync put the child's to-do back rather
        // than accepting the deletion.
        QCOMPARE(client.Send("GET", TodoPath(*server_, kChild)).status, 200);
    }

    // Each deletion meets no change on the other side, so it goes through: the grandchild's to-do
    // is gone from the server (404) and the child is gone from the plan.
    void deletionsTravelBothWays() {
        const std::unique_ptr<SyncSide> side = SyncedSide(*server_);
        TSFProject& project = *const_cast<TSFProject*>(ProjectIn(side->plan, kProject));
        project.Tasks.Delete(project.Tasks.IndexOfTask(kGrandchild));
        DavClient client = ClientOf(*server_);
        QVERIFY(Deleted(client.Send("DELETE", TodoPath(*server_, kChild))));

        SYNCED(side->Sync(At(kStart + 200)));
        QCOMPARE(client.Send("GET", TodoPath(*server_, kGrandchild)).status, 404);
        QVERIFY(TaskIn(side->plan, kChild) == nullptr);
        // The parent was touched by neither side and stays.
        QVERIFY(TaskIn(side->plan, kParent) != nullptr);
    }

    // A to-do list another client made, with no project for it in the plan, becomes a new project
    // named after the list's display name.
    void aListMadeOnTheServerComesInAsAProject() {
        SyncSide side(AccountOf(*server_));
        DavClient client = ClientOf(*server_);
        const QString list = PathInList(*server_, "made-elsewhere", "");
        QCOMPARE(client.MakeTaskList(list, "Made elsewhere").status, 201);
        // ForeignTodo builds a to-do as another client would write it; its summary is the "Written
        // elsewhere" checked below. The extra text is added to its properties.
        QCOMPARE(client.Send("PUT", list + "one.ics", ForeignTodo(kParent, "PRIORITY:1\r\n"), kNewCalendarText).status, 201);

        SYNCED(side.Sync(At(kStart)));
        QCOMPARE(side.plan.Count(), 1);
        QCOMPARE(side.plan.Items(0).ProjectName, std::string("Made elsewhere"));
        const TSFTask* task = TaskIn(side.plan, kParent);
        QVERIFY(task != nullptr);
        QCOMPARE(task->TaskName, std::string("Written elsewhere"));
        QCOMPARE(task->Priority, 5);
        // A top-level task's ParentID is its project's ID; the random test below also gives new
        // top-level tasks kProject as their parent.
        QCOMPARE(task->ParentID, side.plan.Items(0).ID);
    }

    void whatAnotherClientWroteSurvivesAnEditInThePlan() {
        SyncSide side(AccountOf(*server_));
        AddProject(side.plan, kProject, "Offers");
        // A plan built here names its projects in the sync's second argument on its first sync, as
        // every test that starts from its own plan does.
        SYNCED(side.Sync(At(kStart), {kProject}));
        // Properties the plan has no field for: categories, a client's own X- property, a URL and
        // an alarm component. An edit of the plan must keep them in the stored text rather than
        // rewrite the to-do from the plan's fields alone.
        const QByteArray foreign = "CATEGORIES:Work,Home\r\nX-OTHER-CLIENT-COLOR:teal\r\nURL:https://example.org/t/7\r\n"
                                   "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nDESCRIPTION:Soon\r\nEND:VALARM\r\n";
        DavClient client = ClientOf(*server_);
        QCOMPARE(client.Send("PUT", TodoPath(*server_, kParent), ForeignTodo(kParent, foreign), kNewCalendarText).status, 201);
        // This sync only brings the foreign to-do in; the rename below is what the next sync has
        // to write back over it.
        SYNCED(side.Sync(At(kStart + 10)));
        const_cast<TSFTask*>(TaskIn(side.plan, kParent))->TaskName = "Edited in the plan";

        SYNCED(side.Sync(At(kStart + 20)));
        const QByteArray stored = client.Send("GET", TodoPath(*server_, kParent)).body;
        // QVERIFY2 prints the whole stored text when a line is missing, so a failure shows what
        // the server holds.
        for (const QByteArray line : {"CATEGORIES:Work,Home", "X-OTHER-CLIENT-COLOR:teal", "URL:https://example.org/t/7",
                                      "TRIGGER:-PT15M", "SUMMARY:Edited in the plan"})
            QVERIFY2(stored.contains(line), stored.constData());
    }

    // One unreadable to-do goes into the result's problems and does not stop the others: the
    // child's rename in the same list still arrives.
    void aToDoThatCannotBeReadIsLeftAndTheRestSyncs() {
        const std::unique_ptr<SyncSide> side = SyncedSide(*server_);
        // The token from before is kept so that, after a sync that left a problem, the list is
        // shown not to have moved on and the next sync lists the bad to-do again.
        const QByteArray before = QByteArray::fromStdString(side->state.lists.at(0).syncToken);
        DavClient client = ClientOf(*server_);
        // A priority past 9, which the servers take: the mapping does not.
        QCOMPARE(client.Send("PUT", PathInList(*server_, kProject, "x.ics"),
                             ForeignTodo(NumberedId('C', 1), "PRIORITY:12\r\n"), kNewCalendarText)
                     .status,
                 201);
        EditOnServer(*server_, kChild, "SUMMARY", "Print it in colour", kStart + 100);

        const auto result = side->Sync(At(kStart + 200));
        SYNCED(result);
        QCOMPARE(result.Value().problems.size(), std::size_t{1});
        QVERIFY(result.Value().problems.front().contains("x.ics"));
        QCOMPARE(TaskIn(side->plan, kChild)->TaskName, std::string("Print it in colour"));
        // The next sync hears of it again.
        QCOMPARE(QByteArray::fromStdString(side->state.lists.at(0).syncToken), before);
        const auto again = side->Sync(At(kStart + 300));
        SYNCED(again);
        QCOMPARE(again.Value().problems.size(), std::size_t{1});
    }

    // Another client's rule that libical does not read comes in as the task's
    // rule and goes out again untouched with an edit of the plan's.
    void aRuleOfAnotherClientsStaysAsItCameThroughAnEditInThePlan() {
        if (server_->Name() == "xandikos")
            QSKIP("xandikos refuses (500) a to-do whose RRULE has an X- part: the other client cannot write one there");
        // The side's plan starts empty and gets one project; the other client's to-do then lands
        // in that project's list.
        SyncSide side(AccountOf(*server_));
        AddProject(side.plan, kProject, "Offers");
        SYNCED(side.Sync(At(kStart), {kProject}));
        const QByteArray rule = "RRULE:FREQ=WEEKLY;BYDAY=MO;X-OTHER-SKIP=HOLIDAYS\r\n";
        DavClient client = ClientOf(*server_);
        QCOMPARE(client.Send("PUT", TodoPath(*server_, kParent), ForeignTodo(kParent, rule),
                             kNewCalendarText)
                     .status,
                 201);
        SYNCED(side.Sync(At(kStart + 10)));
        TSFTask* task = const_cast<TSFTask*>(TaskIn(side.plan, kParent));
        QVERIFY(task != nullptr);
        // The rule is kept as text without its RRULE: prefix, and HasReadableRecurrence tells it
        // apart from rules the plan can compute.
        QCOMPARE(task->Recurrence, std::string("FREQ=WEEKLY;BYDAY=MO;X-OTHER-SKIP=HOLIDAYS"));
        QVERIFY(!HasReadableRecurrence(*task));
        task->TaskName = "Edited in the plan";

        const auto edited = side.Sync(At(kStart + 20));
        SYNCED(edited);
        // One put: only the renamed to-do is written.
        QCOMPARE(side.Counts().puts, 1);
        const QByteArray stored = client.Send("GET", TodoPath(*server_, kParent)).body;
        // The leading line break makes this match a whole line, so the rule has to stand as its
        // own property, unchanged, not merely as part of another line.
        QVERIFY2(stored.contains("\n" + rule), stored.constData());
        QVERIFY2(stored.contains("SUMMARY:Edited in the plan\r\n"), stored.constData());
        SyncSide other(AccountOf(*server_));
        SYNCED(other.Sync(At(kStart + 30)));
        // A second plan reading the same to-do gets the same rule text back.
        QCOMPARE(TaskIn(other.plan, kParent)->Recurrence, task->Recurrence);
    }

    // Rolled on in the plan: the same to-do, its dates moved and undone again.
    void aTaskRolledOnToItsNextOccurrenceSyncsAsAnEditOfItsToDo() {
        SyncSide side(AccountOf(*server_));
        FillPlan(side.plan);
        TSFTask* parent = const_cast<TSFTask*>(TaskIn(side.plan, kParent));
        parent->Recurrence = "FREQ=WEEKLY;BYDAY=MO";
        // The catch-up flag travels as an X- property, as the stored lines below show, and the
        // other side's plan reads it back.
        parent->RecurrenceCatchUp = true;
        SYNCED(side.Sync(At(kStart), {kProject}));
        SyncSide other(AccountOf(*server_));
        SYNCED(other.Sync(At(kStart + 10)));
        QCOMPARE(TaskIn(other.plan, kParent)->Recurrence, std::string("FREQ=WEEKLY;BYDAY=MO"));
        QVERIFY(TaskIn(other.plan, kParent)->RecurrenceCatchUp);

        parent = const_cast<TSFTask*>(TaskIn(side.plan, kParent));
        // Rolling moves the task's dates on by its weekly rule and resets its progress; the time
        // passed is what the roll is measured from.
        QCOMPARE(RollToNextOccurrence(*parent, EncodeDateTime({2026, 3, 3, 12, 0, 0})), Rolling::Rolled);
        const auto rolled = side.Sync(At(kStart + 20));
        SYNCED(rolled);
        QCOMPARE(side.Counts().puts, 1);
        // One put, no delete and still three to-dos in the state: the roll goes out as an edit of
        // the same to-do, not as a new one replacing the old.
        QCOMPARE(side.Counts().deletes, 0);
        QCOMPARE(side.state.lists.at(0).todos.size(), std::size_t{3});
        const QByteArray stored = ClientOf(*server_).Send("GET", TodoPath(*server_, kParent)).body;
        // The moved start and due times, progress back to 0 and both rule lines must all be in the
        // one to-do the server stores.
        for (const QByteArray line : {"DTSTART:20260309T090000\r\n", "DUE:20260313T173000\r\n", "PERCENT-COMPLETE:0\r\n",
                                      "RRULE:FREQ=WEEKLY;BYDAY=MO\r\n", "X-FENNQUILL-CATCH-UP:TRUE\r\n"})
            QVERIFY2(stored.contains(line), stored.constData());

        SYNCED(other.Sync(At(kStart + 30)));
        QCOMPARE(Picture(other.plan), Picture(side.plan));
        // The other plan takes the reset progress too, though it had the earlier value.
        QCOMPARE(TaskIn(other.plan, kParent)->Progress, 0);
    }

    // Another client's text that is no to-do of a task's, where one of the
    // plan's stood: that task is left as it was, with a word naming it, the
    // rest of the list syncs, and the next sync tries again.
    void aBrokenToDoOnTheServerIsLeftAndTheNextSyncTriesAgain() {
        const std::unique_ptr<SyncSide> side = SyncedSide(*server_);
        DavClient client = ClientOf(*server_);
        // radicale refuses a text it cannot parse, and values it reads that
        // are not of their type; a priority out of range it takes.
        const QByteArray broken = ForeignTodo(kChild, "PRIORITY:12\r\n");
        const DavAnswer got = client.Send("GET", TodoPath(*server_, kChild));
        Headers headers = kCalendarText;
        // If-Match with the etag just read replaces exactly that version of the child's to-do; the
        // server may answer 201 or 204, and both are taken.
        headers.append({"If-Match", got.etag});
        const int put = client.Send("PUT", TodoPath(*server_, kChild), broken, headers).status;
        QVERIFY2(put == 201 || put == 204, qPrintable(QString::number(put)));
        EditOnServer(*server_, kGrandchild, "SUMMARY", "Buy green paper", kStart + 100);
        TSFTask* grandchild = const_cast<TSFTask*>(TaskIn(side->plan, kGrandchild));
        grandchild->TaskName = "Buy green paper";
        // The plan is renamed only to record the file bytes the sync should end with: the child
        // unchanged and the grandchild carrying the server's name. The name is then put back so
        // that the sync has something to bring in.
        const QByteArray expected = FileBytes(side->plan);
        grandchild->TaskName = "Buy paper";

        const auto result = side->Sync(At(kStart + 200));
        SYNCED(result);
        QCOMPARE(result.Value().problems.size(), std::size_t{1});
        const QString problem = result.Value().problems.front();
        // The problem names the to-do's file and the offending value, so a user can find it on the
        // server.
        QVERIFY2(problem.contains(QString::fromStdString(kChild) + ".ics") && problem.contains("PRIORITY 12"),
                 qPrintable(problem));
        QCOMPARE(FileBytes(side->plan), expected);
        // The sync leaves the broken text on the server and does not overwrite it from the plan.
        QVERIFY(client.Send("GET", TodoPath(*server_, kChild)).body.contains("PRIORITY:12\r\n"));

        const auto again = side->Sync(At(kStart + 300));
        SYNCED(again);
        QCOMPARE(again.Value().problems.size(), std::size_t{1});
        // Once the server holds a readable priority again, the to-do comes in whole. The plan
        // never edited the child, so the foreign summary and PRIORITY 1 (Priority 5) replace its
        // fields.
        EditOnServer(*server_, kChild, "PRIORITY", "1", kStart + 400);
        const auto mended = side->Sync(At(kStart + 500));
        SYNCED(mended);
        QVERIFY(mended.Value().problems.empty());
        QCOMPARE(TaskIn(side->plan, kChild)->Priority, 5);
        QCOMPARE(TaskIn(side->plan, kChild)->TaskName, std::string("Written elsewhere"));
    }

    // A to-do larger than the answers the sync reads: the sync stops with an
    // error naming the list, the plan and the state as they were; once it is
    // gone the next sync goes through.
    void aToDoLargerThanTheAnswersReadStopsTheSyncAndChangesNothing() {
        // This side syncs with the default limits before the large to-do exists; its plan is what
        // the limited side should match once the large to-do is gone.
        const std::unique_ptr<SyncSide> generous = SyncedSide(*server_);
        // The limits are a 30 000 ms wait and 4 << 20 = 4 194 304 bytes as the most an answer may
        // be. The description below is 24 << 20 = 25 165 824 bytes, six times that.
        SyncSide side(AccountOf(*server_), {std::chrono::milliseconds(30'000), qint64{4} << 20});
        SYNCED(side.Sync(At(kStart + 10)));
        const QByteArray planBefore = FileBytes(side.plan);
        const sync::SyncState stateBefore = side.state;
        DavClient client = ClientOf(*server_);
        const QString huge = PathInList(*server_, kProject, "huge.ics");
        const QByteArray description = "DESCRIPTION:" + QByteArray(24 << 20, 'x') + "\r\n";
        QCOMPARE(client.Send("PUT", huge, ForeignTodo("C0000000000000000000000000000001", description), kNewCalendarText)
                     .status,
                 201);

        const auto result = side.Sync(At(kStart + 20));
        QVERIFY(!result.Ok());
        // An answer past the limit is a BadAnswer fault for the whole sync, unlike an unreadable
        // to-do, which is only a problem; the message names the list's project.
        QCOMPARE(result.Error().fault, sync::SyncFault::BadAnswer);
        QVERIFY2(result.Error().message.contains(QString::fromStdString(kProject)), qPrintable(result.Error().message));
        QCOMPARE(FileBytes(side.plan), planBefore);
        // The token did not advance, so after the large to-do is deleted the next sync lists the
        // list again from the same point.
        QCOMPARE(side.state.lists.at(0).syncToken, stateBefore.lists.at(0).syncToken);

        QVERIFY(Deleted(client.Send("DELETE", huge)));
        SYNCED(side.Sync(At(kStart + 30)));
        QCOMPARE(Picture(side.plan), Picture(generous->plan));
    }

    // Lists brought up to date a few at once: every change of every list
    // travels, and what is left for the next sync is told in the lists' order.
    void manyListsSyncedAtOnceReachAnotherPlanWhole() {
        // Seven lists against a limit of three at once, so the sync has to take the lists in more
        // than two rounds.
        constexpr int kLists = 7;
        sync::DavLimits limits;
        limits.listsAtOnce = 3;
        SyncSide first(AccountOf(*server_), limits);
        std::vector<std::string> projects;
        for (int p = 0; p < kLists; ++p) {
            const std::string id = NumberedId('D', p);
            projects.push_back(id);
            TSFProject& project = AddProject(first.plan, id, "List " + std::to_string(p));
            for (int t = 0; t < 3; ++t) {
                // Task IDs are the list number times ten plus the task's number, all distinct
                // since t stays below 10: list 2's second task gets 21.
                AddTask(project, NumberedId('E', p * 10 + t), "Task " + std::to_string(t), id);
            }
        }
        SYNCED(first.Sync(At(kStart), projects));
        SyncSide second(AccountOf(*server_), limits);
        SYNCED(second.Sync(At(kStart + 10)));
        QCOMPARE(Picture(second.plan), Picture(first.plan));

        DavClient client = ClientOf(*server_);
        // The unreadable to-dos go into list 5 first and then list 1, so the order of problems
        // below comes from the lists' order, not from the order they were written.
        for (int p : {5, 1}) {
            const QString path = PathInList(*server_, projects[p], "other.ics");
            QCOMPARE(client.Send("PUT", path, ForeignTodo(NumberedId('C', p), "PRIORITY:12\r\n"), kNewCalendarText)
                         .status,
                     201);
        }
        for (int p = 0; p < kLists; ++p)
            const_cast<TSFProject*>(ProjectIn(second.plan, projects[p]))->Tasks.Items(0).TaskName = "Renamed";
        const auto renamed = second.Sync(At(kStart + 20));
        SYNCED(renamed);
        // Each of the seven lists had its first task renamed, so there are seven puts, one in
        // every list, whatever round of lists it fell into.
        QCOMPARE(second.Counts().puts, kLists);
        QCOMPARE(renamed.Value().problems.size(), std::size_t{2});
        QVERIFY(renamed.Value().problems[0].contains(QString::fromStdString(projects[1])));
        QVERIFY(renamed.Value().problems[1].contains(QString::fromStdString(projects[5])));
        SYNCED(first.Sync(At(kStart + 30)));
        QCOMPARE(Picture(first.plan), Picture(second.plan));
    }

    void aForgottenSyncTokenStartsTheListingAfresh() {
        const std::unique_ptr<SyncSide> side = SyncedSide(*server_);
        // A token this server never gave out: the sync has to drop it and list the collection
        // afresh, and the server's edit still has to come in.
        side->state.lists.at(0).syncToken = "http://radicale.org/ns/sync/unknown";
        EditOnServer(*server_, kChild, "SUMMARY", "Print it in colour", kStart + 100);
        SYNCED(side->Sync(At(kStart + 200)));
        QCOMPARE(TaskIn(side->plan, kChild)->TaskName, std::string("Print it in colour"));
    }

    // The manner and the expected fault go into the table as int, since QTest columns take
    // registered types; the test casts them back.
    void aMisbehavingServerStopsTheSyncAndChangesNothing_data() {
        QTest::addColumn<int>("manner");
        QTest::addColumn<int>("fault");
        QTest::newRow("never answers") << int(MisbehavingServer::Manner::Silent) << int(sync::SyncFault::NoAnswer);
        QTest::newRow("503") << int(MisbehavingServer::Manner::Unavailable) << int(sync::SyncFault::ServerError);
        QTest::newRow("redirects in a loop")
            << int(MisbehavingServer::Manner::RedirectsInALoop) << int(sync::SyncFault::TooManyRedirects);
    }

    void aMisbehavingServerStopsTheSyncAndChangesNothing() {
        QFETCH(int, manner);
        QFETCH(int, fault);
        MisbehavingServer bad(static_cast<MisbehavingServer::Manner>(manner));
        // The account is the misbehaving server's URL with made-up credentials, and the wait is
        // cut to 500 ms so the silent row fails fast.
        SyncSide side({bad.Url(), "tester", "secret", {}}, {std::chrono::milliseconds(500)});
        FillPlan(side.plan);
        const auto before = Picture(side.plan);
        const auto result = side.Sync(At(kStart), {kProject});
        QVERIFY(!result.Ok());
        QVERIFY2(int(result.Error().fault) == fault, qPrintable(result.Error().message));
        // The message names the server's address, the local one the misbehaving server listens on.
        QVERIFY(result.Error().message.contains("127.0.0.1"));
        QCOMPARE(Picture(side.plan), before);
        // No list was recorded, so a later sync starts as if this one never ran.
        QVERIFY(side.state.lists.empty());
        // At least one request reached the misbehaving server, so the fault came from how it
        // answered and not from failing to connect.
        QVERIFY(bad.RequestsSeen() >= 1);
    }

    void aServerThatRefusesThePasswordStopsTheSync() {
        if (server_->Name() == "xandikos") QSKIP("xandikos has no users of its own: it takes any password");
        sync::DavAccount account = AccountOf(*server_);
        account.password = "not the password";
        SyncSide wrongPassword(account);
        FillPlan(wrongPassword.plan);
        const auto refused = wrongPassword.Sync(At(kStart), {kProject});
        QVERIFY(!refused.Ok());
        QCOMPARE(refused.Error().fault, sync::SyncFault::Unauthorized);
    }

    // Nothing listens any more where a server did a moment ago.
    void aServerThatCannotBeReachedStopsTheSync() {
        sync::DavAccount account = AccountOf(*server_);
        // FreeLocalPort gives a local port with nothing on it, so the connection itself fails and
        // the fault is Unreachable rather than an answer's.
        account.server.setPort(FreeLocalPort());
        SyncSide unreachable(account);
        const auto gone = unreachable.Sync(At(kStart));
        QVERIFY(!gone.Ok());
        QCOMPARE(gone.Error().fault, sync::SyncFault::Unreachable);
    }

    void aCertificateNoOneTrustsIsTakenOnlyOnceAccepted() {
        if (server_->Name() != "radicale") QSKIP("TLS with a certificate of the test's own: radicale's run has it");
        // A second server, speaking TLS with a certificate the test made; it is owned here and
        // goes away at the end of this test.
        const auto tlsServer = std::make_unique<RadicaleServer>(RadicaleServer::Options{RadicaleServer::Transport::Tls});
        SyncSide side(AccountOf(*tlsServer));
        FillPlan(side.plan);
        const auto refused = side.Sync(At(kStart), {kProject});
        QVERIFY(!refused.Ok());
        QCOMPARE(refused.Error().fault, sync::SyncFault::UntrustedCertificate);
        const QList<QSslCertificate> offered =
            QSslCertificate::fromPath(QString::fromStdString(tlsServer->CertificateFile().string()));
        // The refusal carries the SHA-256 digest of the certificate offered, the same one the
        // certificate file's first entry gives, so a user can be shown what they would accept.
        QCOMPARE(refused.Error().certificateDigest, offered.first().digest(QCryptographicHash::Sha256));
        QVERIFY(side.state.lists.empty());

        // Accepting means storing that digest as hex in the state; the next sync then connects and
        // records the project's list.
        side.state.certificate = refused.Error().certificateDigest.toHex().toStdString();
        SYNCED(side.Sync(At(kStart + 10), {kProject}));
        QCOMPARE(side.state.lists.size(), std::size_t{1});
    }

    // The state file keeps what the next sync needs, the to-dos' texts byte
    // for byte, and never the password.
    void theSyncStateComesBackFromItsFileWithoutThePassword() {
        const std::unique_ptr<SyncSide> side = SyncedSide(*server_);
        // A value set only to see that the certificate field survives the round trip through the
        // file.
        side->state.certificate = "00ff";
        TempFolder folder;
        const std::string plan = (folder.Path() / "Fennquill.xml").string();
        const std::string file = sync::SyncStateFileOf(plan);
        // The state file sits beside the plan, with .sync inserted before the .xml ending.
        QCOMPARE(file, (folder.Path() / "Fennquill.sync.xml").string());
        // SaveSyncState's result reads false when saving worked.
        QVERIFY(!sync::SaveSyncState(side->state, file));

        const sync::SyncResult<sync::SyncState> loaded = sync::LoadSyncState(file);
        SYNCED(loaded);
        const sync::SyncState& state = loaded.Value();
        QCOMPARE(state.server, side->state.server);
        QCOMPARE(state.user, server_->User());
        QCOMPARE(state.certificate, std::string("00ff"));
        QCOMPARE(state.lists.size(), std::size_t{1});
        QCOMPARE(state.lists[0].syncToken, side->state.lists[0].syncToken);
        QCOMPARE(state.lists[0].todos.size(), std::size_t{3});
        for (std::size_t i = 0; i < 3; ++i) {
            QCOMPARE(state.lists[0].todos[i].base, side->state.lists[0].todos[i].base);
            QCOMPARE(state.lists[0].todos[i].etag, side->state.lists[0].todos[i].etag);
        }
        // A stored text still holds its CRLF line ends, so to-do texts are kept byte for byte and
        // not rewritten by the file format.
        QVERIFY(state.lists[0].todos[0].base.find("\r\n") != std::string::npos);
        QFile written(QString::fromStdString(file));
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The file must not hold the server's password anywhere, not only in a named field.
        QVERIFY(!written.readAll().contains(QByteArray::fromStdString(server_->Password())));

        // A state that cannot be read is an error, not an empty state.
        folder.WriteFile("Fennquill.sync.xml", "<FennquillSync><List");
        const sync::SyncResult<sync::SyncState> broken = sync::LoadSyncState(file);
        QVERIFY(!broken.Ok());
        QCOMPARE(broken.Error().fault, sync::SyncFault::StateFile);
    }

    // Two plans edit at random (a fixed seed) and sync in turn through one
    // server; once both synced after the last edit, they hold the same.
    void twoPlansReachTheSamePlanAfterRandomEditsAndSyncs() {
        SyncSide first(AccountOf(*server_));
        SyncSide second(AccountOf(*server_));
        FillPlan(first.plan);
        std::time_t now = kStart;
        SYNCED(first.Sync(At(++now), {kProject}));
        SYNCED(second.Sync(At(++now)));
        // A fixed seed makes every run draw the same sequence of sides and actions, so a failure
        // repeats.
        std::mt19937 random(20260101);
        SyncSide* sides[] = {&first, &second};
        // The time of each side's last plan edit, passed to its syncs so the merge can weigh its
        // changes against the server's.
        std::time_t lastEdit[] = {now, now};
        int made = 0;
        for (int step = 0; step < 60; ++step) {
            const int which = static_cast<int>(random() % 2);
            SyncSide& side = *sides[which];
            TSFProject* project = const_cast<TSFProject*>(ProjectIn(side.plan, kProject));
            QVERIFY(project != nullptr);
            const int count = project->Tasks.Count();
            // Actions 0 to 3 edit; 4 and 5, and 1 when only one task is left, sync instead.
            const int action = static_cast<int>(random() % 6);
            ++now;
            // An empty project always gets a new task, which also keeps the % count in the rename
            // and progress branches from dividing by zero.
            if (action == 0 || count == 0) {
                // The parent is either a random existing task or, half the time and always when
                // the project is empty, the project itself.
                const std::string parent = count > 0 && random() % 2 ? std::string(project->Tasks.Items(static_cast<int>(random() % count)).ID) : kProject;
                char id[33];
                // The running count times ten plus the side's index keeps IDs from the two sides
                // apart: the third task, made on the second side, gets 31, zero-padded after B to
                // 32 characters, which fits id with its terminator.
                std::snprintf(id, sizeof id, "B%031d", ++made * 10 + which);
                AddTask(*project, id, "Task " + std::to_string(made), parent);
                lastEdit[which] = now;
            } else if (action == 1 && count > 1) {
                const std::string id = project->Tasks.Items(static_cast<int>(random() % count)).ID;
                // Only a task without children is deleted, so no task is left pointing at a
                // missing parent; lastEdit moves even when nothing was deleted.
                if (!project->Tasks.HasChildTasks(id)) project->Tasks.Delete(project->Tasks.IndexOfTask(id));
                lastEdit[which] = now;
            } else if (action == 2) {
                TSFTask& task = project->Tasks.Items(static_cast<int>(random() % count));
                task.TaskName = "Renamed at " + std::to_string(now);
                lastEdit[which] = now;
            } else if (action == 3) {
                TSFTask& task = project->Tasks.Items(static_cast<int>(random() % count));
                // Progress is drawn from 0 to 10 tenths and Priority from 1 to 5, the ranges the
                // plan keeps.
                task.Progress = static_cast<int>(random() % 11);
                task.Priority = 1 + static_cast<int>(random() % 5);
                lastEdit[which] = now;
            } else {
                const auto result = side.Sync(At(now, lastEdit[which]));
                SYNCED(result);
            }
        }
        // Two rounds of both sides: after the first, the first side may still lack what the second
        // side sent after the first side's sync; the second round brings both level.
        for (int round = 0; round < 2; ++round)
            for (int which = 0; which < 2; ++which) SYNCED(sides[which]->Sync(At(++now, lastEdit[which])));
        QCOMPARE(Picture(second.plan), Picture(first.plan));
    }
};

}  // namespace fq::test

FQ_GUI_TEST_MAIN_WITH(fq::test::PlanSyncTest, QCoreApplication)
#include "PlanSyncTest.moc"
