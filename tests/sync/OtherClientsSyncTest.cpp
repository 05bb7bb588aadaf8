// The plan synced with what other clients write on the same server: to-dos
// they make with UIDs of their own come in as tasks with identifiers of the
// plan's and stay theirs on the server, their edits merge with the plan's
// whatever the line breaks, and a list they copy becomes tasks of its own.
#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <set>

#include "DateTime.h"
#include "CalendarServerChoice.h"
#include "GuiTestMain.h"
#include "Identifiers.h"
#include "PlanBuilder.h"
#include "PlanSyncScenes.h"

namespace fq::test {
namespace {

// UIDs as other clients make them.
const std::string kOtherParentUid = "6d9f382711f84b9bb6cf49edac78dae9@vm";
// The child's UID has another form than the parent's; PutOtherClientsList ties the two together
// with RELATED-TO naming the parent's UID.
const std::string kOtherChildUid = "3f2b8a1e-7c4d-4e9a-b1f0-5a6c7d8e9f01";

// A minimal calendar holding one to-do; extraLines go in after SUMMARY, and each one has to bring
// its own CR LF.
QByteArray TodoOfOtherClient(const std::string& uid, const QByteArray& summary, const QByteArray& extraLines = {}) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Client 7.1//EN\r\nBEGIN:VTODO\r\nUID:" +
           QByteArray::fromStdString(uid) + "\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:" + summary + "\r\n" +
           extraLines + "END:VTODO\r\nEND:VCALENDAR\r\n";
}

// First task with that name, scanning projects and then their tasks in order; nullptr when none
// has it. The tests const_cast the result in order to edit the task in place.
const TSFTask* TaskNamed(const TSFProjectCollection& plan, const std::string& name) {
    for (int p = 0; p < plan.Count(); ++p)
        for (int t = 0; t < plan.Items(p).Tasks.Count(); ++t)
            if (plan.Items(p).Tasks.Items(t).TaskName == name) return &plan.Items(p).Tasks.Items(t);
    return nullptr;
}

// Every identifier of a project or a task the plan holds more than once.
std::multiset<std::string> RepeatedIdentifiers(const TSFProjectCollection& plan) {
    // Gathers the IDs of every project and task; an ID held twice goes into repeated twice, so an
    // empty result means every ID is unique.
    std::multiset<std::string> all;
    for (int p = 0; p < plan.Count(); ++p) {
        all.insert(plan.Items(p).ID);
        for (int t = 0; t < plan.Items(p).Tasks.Count(); ++t) all.insert(plan.Items(p).Tasks.Items(t).ID);
    }
    std::multiset<std::string> repeated;
    for (const std::string& id : all)
        if (all.count(id) > 1) repeated.insert(id);
    return repeated;
}

// The members of a list on the server: href to the to-do's text.
std::map<QString, QByteArray> Members(DavClient& client, const QString& list) {
    // PROPFIND at depth 1 for the ETags; the regular expression takes hrefs under any namespace
    // prefix ending in ".ics", which leaves out the list's own href, and each member is then
    // fetched by GET. Keys are the hrefs exactly as the server writes them.
    const DavAnswer listing = client.Send("PROPFIND", list, "<?xml version=\"1.0\"?><D:propfind xmlns:D=\"DAV:\"><D:prop><D:getetag/></D:prop></D:propfind>",
                                          {{"Depth", "1"}, {"Content-Type", "application/xml; charset=utf-8"}});
    std::map<QString, QByteArray> members;
    const QRegularExpression href("<[A-Za-z0-9]*:?href>([^<]*\\.ics)</");
    for (QRegularExpressionMatchIterator it = href.globalMatch(QString::fromUtf8(listing.body)); it.hasNext();) {
        const QString path = it.next().captured(1);
        members[path] = client.Send("GET", path).body;
    }
    return members;
}

// Gives "none" where the value does not decode; seconds and milliseconds are dropped, so
// 09:00:00.250 reads "2026-03-02 09:00".
QString MinuteText(TDateTime value) {
    const std::optional<platform::CivilDateTime> civil = DecodeDateTime(value);
    if (!civil) return "none";
    return QString::asprintf("%04d-%02d-%02d %02d:%02d", civil->year, civil->month, civil->day, civil->hour,
                             civil->minute);
}

// How the plan holds a task's values where its to-do holds them otherwise.
enum class PlanForm { CrLf, Lf, Milliseconds };
// Indexed by the PlanForm value, so the order must follow the enum.
const char* const kFormNames[] = {"description with CR LF", "description with LF", "dates to the millisecond"};

// Sets only the field that form concerns; the task's other values are left as FillPlan made them.
void GiveForm(TSFTask& task, PlanForm form) {
    switch (form) {
    case PlanForm::CrLf:
        task.Description = "Signed,\r\nthen posted";
        break;
    case PlanForm::Lf:
        task.Description = "Signed,\nthen posted";
        break;
    case PlanForm::Milliseconds:
        task.StartDate = EncodeDateTime({2026, 3, 2, 9, 0, 0, 250});
        task.EndDate = EncodeDateTime({2026, 3, 6, 17, 30, 0, 750});
        break;
    }
}

}  // namespace

// init starts a fresh server for every slot and cleanup stops it, so no list or to-do survives
// into the next test.
class OtherClientsSyncTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CalendarServer> server_;

    // The list another client made.
    QString OtherList() const { return PathInList(*server_, "shopping", ""); }

    // Another client's list holding a parent and a child to-do of its own.
    void PutOtherClientsList() {
        // The QCOMPAREs here return from this helper only; the calling slot goes on after a
        // failure.
        DavClient client = ClientOf(*server_);
        QCOMPARE(client.MakeTaskList(OtherList(), "Shopping").status, 201);
        QCOMPARE(client.Send("PUT", OtherList() + "parent.ics", TodoOfOtherClient(kOtherParentUid, "Buy food"),
                             kNewCalendarText)
                     .status,
                 201);
        QCOMPARE(client.Send("PUT", OtherList() + "child.ics",
                             TodoOfOtherClient(kOtherChildUid, "Buy bread",
                                               "RELATED-TO:" + QByteArray::fromStdString(kOtherParentUid) + "\r\n"),
                             kNewCalendarText)
                     .status,
                 201);
    }

private slots:
    void init() { server_ = StartChosenCalendarServer(); }
    void cleanup() { server_.reset(); }

    // Another client's two to-dos must come in with plan identifiers, keep their nesting, and be
    // left as they were on the server.
    void toDosWithUidsOfOtherClientsComeInAsTasksOfThePlan() {
        PutOtherClientsList();
        DavClient client = ClientOf(*server_);
        const std::map<QString, QByteArray> before = Members(client, OtherList());
        QCOMPARE(before.size(), std::size_t{2});
        SyncSide side(AccountOf(*server_));

        const auto result = side.Sync(At(kStart));
        SYNCED(result);
        QCOMPARE(result.Value().problems, std::vector<QString>());
        const TSFTask* parent = TaskNamed(side.plan, "Buy food");
        const TSFTask* child = TaskNamed(side.plan, "Buy bread");
        QVERIFY(parent != nullptr && child != nullptr);
        QVERIFY(sync::IsPlanIdentifier(parent->ID));
        QVERIFY(sync::IsPlanIdentifier(child->ID));
        QCOMPARE(child->ParentID, parent->ID);
        // A to-do with no parent hangs directly under the first project, the one made for the
        // other client's list.
        QCOMPARE(parent->ParentID, side.plan.Items(0).ID);
        // Nothing was written back: the to-dos are as their client left them.
        QCOMPARE(side.Counts().puts, 0);
        // The same hrefs holding the same bytes: the sync wrote nothing into the other client's
        // list.
        QCOMPARE(Members(client, OtherList()), before);
        // The next sync finds nothing to do.
        const auto again = side.Sync(At(kStart + 10));
        SYNCED(again);
        QVERIFY(again.Value().changes.empty());
        QVERIFY(again.Value().problems.empty());
    }

    // The plan's edit must go back into child.ics under its own UID and RELATED-TO; progress 10
    // appears there as STATUS:COMPLETED.
    void editsInThePlanGoBackToTheOtherClientsToDoUnderItsUid() {
        PutOtherClientsList();
        SyncSide side(AccountOf(*server_));
        SYNCED(side.Sync(At(kStart)));
        TSFTask& child = const_cast<TSFTask&>(*TaskNamed(side.plan, "Buy bread"));
        child.TaskName = "Buy rye bread";
        child.Progress = 10;

        SYNCED(side.Sync(At(kStart + 10)));
        DavClient client = ClientOf(*server_);
        const std::map<QString, QByteArray> members = Members(client, OtherList());
        QCOMPARE(members.size(), std::size_t{2});
        const QByteArray stored = members.at(OtherList() + "child.ics");
        for (const QByteArray& line : {QByteArray("UID:") + QByteArray::fromStdString(kOtherChildUid),
                                      QByteArray("SUMMARY:Buy rye bread"), QByteArray("STATUS:COMPLETED"),
                                      QByteArray("RELATED-TO:") + QByteArray::fromStdString(kOtherParentUid)})
            QVERIFY2(stored.contains(line + "\r\n"), stored.constData());

        // A second plan reading the list sees the same tasks, nested alike.
        SyncSide other(AccountOf(*server_));
        SYNCED(other.Sync(At(kStart + 20)));
        // A second account syncing from scratch must build the same picture, so what was written
        // carries the nesting too.
        QCOMPARE(Picture(other.plan), Picture(side.plan));
    }

    // Both deletions happen before a single sync: the plan's removal of the child and the server's
    // removal of the third to-do.
    void deletionsOfToDosMadeElsewhereTravelBothWays() {
        PutOtherClientsList();
        DavClient client = ClientOf(*server_);
        QCOMPARE(client.Send("PUT", OtherList() + "third.ics", TodoOfOtherClient("third@vm", "Buy milk"), kNewCalendarText)
                     .status,
                 201);
        SyncSide side(AccountOf(*server_));
        SYNCED(side.Sync(At(kStart)));
        TSFProject& project = side.plan.Items(0);
        project.Tasks.Delete(project.Tasks.IndexOfTask(TaskNamed(side.plan, "Buy bread")->ID));
        QVERIFY(Deleted(client.Send("DELETE", OtherList() + "third.ics")));

        const auto result = side.Sync(At(kStart + 10));
        SYNCED(result);
        QVERIFY(TaskNamed(side.plan, "Buy milk") == nullptr);
        QVERIFY(TaskNamed(side.plan, "Buy food") != nullptr);
        // The child's deletion in the plan reached the server, while the parent still stands on
        // both sides.
        QCOMPARE(client.Send("GET", OtherList() + "child.ics").status, 404);
        QCOMPARE(client.Send("GET", OtherList() + "parent.ics").status, 200);
        // Only the parent is left in the first list's state.
        QCOMPARE(side.state.lists.at(0).todos.size(), std::size_t{1});
    }

    // Another client copies a synced list's to-dos, UIDs and all, into a new
    // list: the copies become tasks of their own, nested as the originals.
    void aListCopiedByAnotherClientBecomesTasksOfTheirOwn() {
        // The synced side's list, with a fourth task added and synced before the copy, so all four
        // have to-dos to copy.
        const std::unique_ptr<SyncSide> side = SyncedSide(*server_);
        AddTask(*const_cast<TSFProject*>(ProjectIn(side->plan, kProject)), NumberedId('A', 4), "Post it", kParent);
        SYNCED(side->Sync(At(kStart + 10)));
        const auto originals = Picture(side->plan);
        DavClient client = ClientOf(*server_);
        const QString copy = PathInList(*server_, "copied", "");
        QCOMPARE(client.MakeTaskList(copy, "Copied").status, 201);
        // Each to-do's text is copied byte for byte, UID included, into a file named by that UID
        // in the new list.
        for (const std::string& uid : {kParent, kChild, kGrandchild, NumberedId('A', 4)})
            QCOMPARE(client.Send("PUT", copy + QString::fromStdString(uid) + ".ics",
                                 client.Send("GET", TodoPath(*server_, uid)).body, kNewCalendarText)
                         .status,
                     201);
        const std::map<QString, QByteArray> copiedBefore = Members(client, copy);
        QCOMPARE(copiedBefore.size(), std::size_t{4});

        const auto result = side->Sync(At(kStart + 20));
        SYNCED(result);
        // Exactly the four copies are fetched; the original list is not fetched again.
        QCOMPARE(result.Value().fetched, 4);
        QCOMPARE(RepeatedIdentifiers(side->plan), std::multiset<std::string>());
        QCOMPARE(side->plan.Count(), 2);
        const TSFProject& copied = side->plan.Items(1);
        QCOMPARE(copied.ProjectName, std::string("Copied"));
        QCOMPARE(copied.Tasks.Count(), 4);
        for (int t = 0; t < copied.Tasks.Count(); ++t) {
            const TSFTask& task = copied.Tasks.Items(t);
            // The copy of the top task hangs under the copied project; every other copy has its
            // parent among the copy list's own tasks.
            const bool underProject = task.TaskName == "Send the offer";
            QVERIFY2(underProject ? task.ParentID == copied.ID : copied.Tasks.IndexOfTask(task.ParentID) >= 0,
                     task.TaskName.c_str());
        }
        // The originals are as they were; the server's copies too.
        std::map<std::string, std::string> now = Picture(side->plan);
        for (const auto& [id, fingerprint] : originals) QCOMPARE(now.at(id), fingerprint);
        QCOMPARE(Members(client, copy), copiedBefore);

        // An edit of a copy goes to the copy alone.
        const_cast<TSFProject&>(copied).Tasks.Items(0).TaskName = "Edited copy";
        SYNCED(side->Sync(At(kStart + 30)));
        QCOMPARE(side->Counts().puts, 1);
        QCOMPARE(TaskIn(side->plan, kParent)->TaskName, std::string("Send the offer"));
    }

    // Dates of a day alone stay so through an edit of the plan's that left
    // them as they were.
    void aDateWithoutATimeStaysOneThroughAnEditOfAnotherField() {
        // A to-do whose start and due carry a date alone, without a time.
        PutOtherClientsList();
        DavClient client = ClientOf(*server_);
        QCOMPARE(client.Send("PUT", OtherList() + "dated.ics",
                             TodoOfOtherClient("dated@vm", "Pay the rent",
                                               "DTSTART;VALUE=DATE:20270401\r\nDUE;VALUE=DATE:20270405\r\n"),
                             kNewCalendarText)
                     .status,
                 201);
        SyncSide side(AccountOf(*server_));
        SYNCED(side.Sync(At(kStart)));
        TSFTask& task = const_cast<TSFTask&>(*TaskNamed(side.plan, "Pay the rent"));
        // A date alone is read as midnight of that day.
        QCOMPARE(MinuteText(task.StartDate), QString("2027-04-01 00:00"));
        QCOMPARE(MinuteText(task.EndDate), QString("2027-04-05 00:00"));
        // The plan edits only progress; 5 goes out as PERCENT-COMPLETE:50, while both date lines
        // must stay date-only.
        task.Progress = 5;

        SYNCED(side.Sync(At(kStart + 10)));
        const QByteArray stored = client.Send("GET", OtherList() + "dated.ics").body;
        for (const QByteArray& line : {QByteArray("DTSTART;VALUE=DATE:20270401\r\n"),
                                       QByteArray("DUE;VALUE=DATE:20270405\r\n"), QByteArray("PERCENT-COMPLETE:50\r\n")})
            QVERIFY2(stored.contains(line), stored.constData());
    }

    // A value no task can hold is refused with a word naming its property:
    // the to-do is left as it is, and the next sync tries again.
    void aValueOutOfRangeLeavesTheToDoWithAWordNamingIt_data() {
        // Each row gives the offending line and the property name with the value that the problem
        // text has to contain.
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("named");
        QTest::newRow("a percentage past 100") << QByteArray("PERCENT-COMPLETE:250") << "PERCENT-COMPLETE 250";
        QTest::newRow("a negative percentage") << QByteArray("PERCENT-COMPLETE:-5") << "PERCENT-COMPLETE -5";
        QTest::newRow("a priority past 9") << QByteArray("PRIORITY:42") << "PRIORITY 42";
    }

    void aValueOutOfRangeLeavesTheToDoWithAWordNamingIt() {
        QFETCH(QByteArray, line);
        QFETCH(QString, named);
        PutOtherClientsList();
        DavClient client = ClientOf(*server_);
        QCOMPARE(client.Send("PUT", OtherList() + "odd.ics", TodoOfOtherClient("odd@vm", "Odd", line + "\r\n"),
                             kNewCalendarText)
                     .status,
                 201);
        SyncSide side(AccountOf(*server_));
        // Two syncs both report the one problem and leave the task out, so the bad to-do is never
        // taken as done; "Buy bread" from the same list still comes in.
        for (int sync = 0; sync < 2; ++sync) {
            const auto result = side.Sync(At(kStart + sync));
            SYNCED(result);
            QCOMPARE(result.Value().problems.size(), std::size_t{1});
            QVERIFY2(result.Value().problems.front().contains("odd.ics") && result.Value().problems.front().contains(named),
                     qPrintable(result.Value().problems.front()));
            QVERIFY(TaskNamed(side.plan, "Odd") == nullptr);
            QVERIFY(TaskNamed(side.plan, "Buy bread") != nullptr);
        }
    }

    // A sync that ended after the plan was saved but before its state was
    // (killed, the power gone): the next one, from the state before, brings
    // nothing in twice and writes nothing twice.
    void aSyncWhoseStateWasNotSavedDoublesNothingWhenDoneAgain() {
        // The plan's own project is synced first, then more work is made on both sides for the
        // next sync to carry.
        PutOtherClientsList();
        SyncSide side(AccountOf(*server_));
        FillPlan(side.plan);
        SYNCED(side.Sync(At(kStart), {kProject}));
        AddTask(*const_cast<TSFProject*>(ProjectIn(side.plan, kProject)), NumberedId('A', 4), "Post it", kParent);
        DavClient client = ClientOf(*server_);
        QCOMPARE(client.Send("PUT", OtherList() + "third.ics", TodoOfOtherClient("third@vm", "Buy milk"), kNewCalendarText)
                     .status,
                 201);
        QCOMPARE(client.MakeTaskList(PathInList(*server_, "later", ""), "Made later").status, 201);
        QCOMPARE(client.Send("PUT", PathInList(*server_, "later", "one.ics"), TodoOfOtherClient("one@vm", "Only one"),
                             kNewCalendarText)
                     .status,
                 201);
        // The state as it was before the sync that is about to run.
        const sync::SyncState before = side.state;

        SYNCED(side.Sync(At(kStart + 10)));
        const auto picture = Picture(side.plan);
        // Putting the old state back makes the next sync start as if the last one had saved the
        // plan but not its state.
        side.state = before;
        const auto again = side.Sync(At(kStart + 20));
        SYNCED(again);
        QCOMPARE(again.Value().problems, std::vector<QString>());
        QCOMPARE(RepeatedIdentifiers(side.plan), std::multiset<std::string>());
        QCOMPARE(Picture(side.plan), picture);
        // The project list holds four to-dos, the three from FillPlan plus "Post it", and the
        // other list three, so nothing was written twice.
        QCOMPARE(Members(client, PathInList(*server_, kProject, "")).size(), std::size_t{4});
        QCOMPARE(Members(client, OtherList()).size(), std::size_t{3});
    }

    // Every field the merge knows, changed by another client while the plan
    // changed another one, with the plan's values in forms the to-do carries
    // otherwise (line breaks, dates to the millisecond): both changes are kept.
    void anotherClientsEditMergesWithThePlansWhateverTheForms_data() {
        // Priority 1 on the server must read as 5 in the plan; every other row expects the value
        // as sent, or the minute text of the date.
        QTest::addColumn<int>("form");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("expected");
        for (const PlanForm form : {PlanForm::CrLf, PlanForm::Lf, PlanForm::Milliseconds}) {
            const auto row = [&](const char* field) -> QTestData& {
                return QTest::addRow("%s, %s", field, kFormNames[int(form)]) << int(form);
            };
            row("name") << QByteArray("SUMMARY") << QByteArray("Send the signed offer") << "Send the signed offer";
            row("description") << QByteArray("DESCRIPTION") << QByteArray("Signed by both") << "Signed by both";
            row("priority") << QByteArray("PRIORITY") << QByteArray("1") << "5";
            row("start") << QByteArray("DTSTART") << QByteArray("20260303T080000") << "2026-03-03 08:00";
            row("end") << QByteArray("DUE") << QByteArray("20260310T120000") << "2026-03-10 12:00";
            row("rule") << QByteArray("RRULE") << QByteArray("FREQ=WEEKLY;BYDAY=MO") << "FREQ=WEEKLY;BYDAY=MO";
        }
    }

    void anotherClientsEditMergesWithThePlansWhateverTheForms() {
        QFETCH(int, form);
        QFETCH(QByteArray, property);
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        SyncSide side(AccountOf(*server_));
        FillPlan(side.plan);
        GiveForm(EditableTaskIn(side.plan, kParent), PlanForm(form));
        SYNCED(side.Sync(At(kStart), {kProject}));
        // The server's edit of one property on the parent, while the plan changes only progress.
        EditOnServer(*server_, kParent, property, value, kStart + 100);
        EditableTaskIn(side.plan, kParent).Progress = 7;

        SYNCED(side.Sync(At(kStart + 300, kStart + 200)));
        const TSFTask& merged = *TaskIn(side.plan, kParent);
        QCOMPARE(merged.Progress, 7);
        const std::map<QByteArray, QString> fields = {
            {"SUMMARY", QString::fromStdString(merged.TaskName)},
            {"DESCRIPTION", QString::fromStdString(merged.Description)},
            {"PRIORITY", QString::number(merged.Priority)},
            {"DTSTART", MinuteText(merged.StartDate)},
            {"DUE", MinuteText(merged.EndDate)},
            {"RRULE", QString::fromStdString(merged.Recurrence)}};
        QCOMPARE(fields.at(property), expected);
        // The server holds both changes too.
        const QByteArray stored = ClientOf(*server_).Send("GET", TodoPath(*server_, kParent)).body;
        // Either the exact property line or the property with parameters, since a date can be
        // stored with a parameter on it.
        QVERIFY2(stored.contains(property + ":" + value + "\r\n") || stored.contains(property + ";"), stored.constData());
        // The plan's progress 7 has to reach the server as 70 alongside the other client's change.
        QVERIFY2(stored.contains("PERCENT-COMPLETE:70\r\n"), stored.constData());
    }
};

}  // namespace fq::test

FQ_GUI_TEST_MAIN_WITH(fq::test::OtherClientsSyncTest, QCoreApplication)
#include "OtherClientsSyncTest.moc"
