// `FQ --sync` killed (SIGKILL) at a random moment while it has work to do,
// then run to its end: whatever it had done, the server holds no to-do
// twice, the plan holds every task once, nothing made on either side is
// lost, and the plan and the sync state can be read. The number of rounds
// is FQ_SYNC_KILLS (a few by default; the harness runs 200, with
// QTEST_FUNCTION_TIMEOUT raised past Qt Test's five minutes).
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <signal.h>

#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <thread>

#include "GuiTestMain.h"
#include "PlanBuilder.h"
#include "PlanSyncScenes.h"
#include "SyncFixture.h"
#include "SyncSettings.h"
#include "SyncState.h"
#include "uMain.h"

namespace fq::test {
namespace {

constexpr int kRoundsByDefault = 6;
const std::string kListProject = "D0000000000000000000000000000001";

struct Outcome {
    int exitCode = -1;
    QString errors;
};

// FQ --sync to its end.
Outcome SyncToTheEnd() {
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QStringLiteral(FQ_PROGRAM), {QStringLiteral("--sync")});
    if (!process.waitForFinished(kStorePatience)) process.kill(), process.waitForFinished();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

// FQ --sync, killed after the pause unless it ended before.
void SyncKilledAfter(std::chrono::milliseconds pause) {
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QStringLiteral(FQ_PROGRAM), {QStringLiteral("--sync")});
    if (!process.waitForStarted()) qFatal("FQ did not start");
    std::this_thread::sleep_for(pause);
    ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
    process.waitForFinished(kStorePatience);
}

// The UID of every to-do of the list on the server, as many times as it
// stands there: one calendar-query for their texts.
std::multiset<std::string> UidsOnServer(const CalendarServer& server) {
    const DavAnswer answer = ClientOf(server).Send(
        "REPORT", PathInList(server, kListProject, ""),
        "<?xml version=\"1.0\"?><C:calendar-query xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\">"
        "<D:prop><C:calendar-data/></D:prop><C:filter><C:comp-filter name=\"VCALENDAR\"><C:comp-filter name=\"VTODO\"/>"
        "</C:comp-filter></C:filter></C:calendar-query>",
        {{"Depth", "1"}, {"Content-Type", "application/xml; charset=utf-8"}});
    if (answer.status != 207) qFatal("the server listed no to-dos: %d", answer.status);
    std::multiset<std::string> uids;
    const QRegularExpression uid("\nUID:([^\r\n]*)");
    for (auto it = uid.globalMatch(QString::fromUtf8(answer.body)); it.hasNext();)
        uids.insert(it.next().captured(1).toStdString());
    return uids;
}

QByteArray TodoOfElsewhere(int number) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Client 7.1//EN\r\nBEGIN:VTODO\r\nUID:elsewhere-" +
           QByteArray::number(number) + "@vm\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Elsewhere " +
           QByteArray::number(number) + "\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
}

// What the rounds made on either side and did not delete.
struct Expected {
    std::set<std::string> planTasks;   // by identifier
    std::set<std::string> otherTodos;  // by their task's name
};

}  // namespace

class SyncKillTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SecretStoreScope> store_;
    std::unique_ptr<CalendarServer> server_;
    std::mt19937 random_{20261214};
    Expected expected_;
    int made_ = 0;

    // Five tasks of the plan's and three of another client's, a change in
    // the plan and a deletion: work for a dozen requests.
    void MakeChanges() {
        TSFProjectManager plan = LoadedPlan(ProjectFilePath());
        TSFProject& project = plan.Projects.Items(plan.Projects.IndexOfProject(kListProject));
        for (int i = 0; i < 5; ++i) {
            const std::string id = NumberedId('B', ++made_);
            AddTask(project, id, "Plan " + std::to_string(made_), kListProject);
            expected_.planTasks.insert(id);
        }
        const std::string gone = *std::next(expected_.planTasks.begin(), random_() % expected_.planTasks.size());
        project.Tasks.Delete(project.Tasks.IndexOfTask(gone));
        expected_.planTasks.erase(gone);
        project.Tasks.Items(0).Progress = static_cast<int>(random_() % 11);
        plan.Save();

        DavClient client = ClientOf(*server_);
        for (int i = 0; i < 3; ++i) {
            const int number = ++made_;
            if (!Put(client, number)) QFAIL("the other client's to-do was not taken");
            expected_.otherTodos.insert("Elsewhere " + std::to_string(number));
        }
    }

    bool Put(DavClient& client, int number) {
        const QString path = PathInList(*server_, kListProject, "elsewhere-" + std::to_string(number) + ".ics");
        return client.Send("PUT", path, TodoOfElsewhere(number), kNewCalendarText).status == 201;
    }

    void CheckEverythingOnce() {
        const TSFProjectManager plan = LoadedPlan(ProjectFilePath());
        const auto state = sync::LoadSyncState(sync::SyncStateFileOf(ProjectFilePath()));
        QVERIFY(state.Ok());
        const TSFProject& project = plan.Projects.Items(plan.Projects.IndexOfProject(kListProject));
        std::multiset<std::string> ids;
        std::multiset<std::string> names;
        for (int t = 0; t < project.Tasks.Count(); ++t) {
            ids.insert(project.Tasks.Items(t).ID);
            names.insert(project.Tasks.Items(t).TaskName);
        }
        for (const std::string& id : ids) QVERIFY2(ids.count(id) == 1, id.c_str());
        for (const std::string& id : expected_.planTasks) QVERIFY2(ids.count(id) == 1, id.c_str());
        for (const std::string& name : expected_.otherTodos) QVERIFY2(names.count(name) == 1, name.c_str());
        const std::multiset<std::string> uids = UidsOnServer(*server_);
        for (const std::string& uid : uids) QVERIFY2(uids.count(uid) == 1, uid.c_str());
        QCOMPARE(static_cast<int>(uids.size()), project.Tasks.Count());
    }

private slots:
    void initTestCase() {
        store_ = std::make_unique<SecretStoreScope>();
        server_ = std::make_unique<RadicaleServer>(RadicaleServer::Options{});
        TSFProjectManager plan;
        plan.FileName = ProjectFilePath();
        AddProject(plan.Projects, kListProject, "Killed and synced");
        plan.Save();
        WriteSettings(ServerUrl(*server_), server_->User());
        auto state = sync::LoadSyncState(sync::SyncStateFileOf(ProjectFilePath()));
        QVERIFY(state.Ok());
        StartSyncing(state.Value(), kListProject);
        QVERIFY(!sync::SaveSyncState(state.Value(), sync::SyncStateFileOf(ProjectFilePath())));
        StorePassword(StoreAccountOf(*server_), QString::fromStdString(server_->Password()));
        const Outcome first = SyncToTheEnd();
        QVERIFY2(first.exitCode == 0, qPrintable(first.errors));
    }

    void aSyncKilledAnywhereLosesAndDoublesNothing() {
        // How long a sync with work to do takes: the kills fall within it.
        MakeChanges();
        const auto start = std::chrono::steady_clock::now();
        const Outcome timed = SyncToTheEnd();
        QVERIFY2(timed.exitCode == 0, qPrintable(timed.errors));
        const auto span = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        CheckEverythingOnce();

        const int rounds = qEnvironmentVariableIsSet("FQ_SYNC_KILLS") ? qEnvironmentVariableIntValue("FQ_SYNC_KILLS")
                                                                      : kRoundsByDefault;
        for (int round = 0; round < rounds; ++round) {
            MakeChanges();
            // Past the span too: a kill as the sync ends, or after.
            const auto pause = std::chrono::milliseconds(random_() % (span.count() * 5 / 4 + 1));
            SyncKilledAfter(pause);
            const Outcome after = SyncToTheEnd();
            QVERIFY2(after.exitCode == 0, qPrintable(QString("round %1, killed after %2 ms: %3")
                                                         .arg(round)
                                                         .arg(pause.count())
                                                         .arg(after.errors)));
            CheckEverythingOnce();
            if (QTest::currentTestFailed()) qFatal("round %d, killed after %lld ms", round, static_cast<long long>(pause.count()));
        }
    }
};

}  // namespace fq::test

FQ_GUI_TEST_MAIN_WITH(fq::test::SyncKillTest, QCoreApplication)
#include "SyncKillTest_posix.moc"
