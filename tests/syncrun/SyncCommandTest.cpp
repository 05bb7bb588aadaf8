// `FQ --sync` run as a script runs it: a process of its own, the secret
// store and the calendar server of the test's own, no terminal.
#include <QProcess>
#include <QTest>

#include <filesystem>
#include <memory>

#include "GuiTestMain.h"
#include "PlanBuilder.h"
#include "SyncFixture.h"
#include "SyncState.h"
#include "uMain.h"

namespace fq::test {
namespace {

// exitCode is -1 when the process crashed or was killed.
struct Run {
    int exitCode = -1;
    QString out;
    QString errors;
};

// Standard input is the null device, so the program has no terminal to read from. A run that
// outlives kStorePatience milliseconds is killed, and the function waits for it to end.
Run RunSync() {
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QStringLiteral(FQ_PROGRAM), {QStringLiteral("--sync")});
    if (!process.waitForFinished(kStorePatience)) {
        process.kill();
        process.waitForFinished();
    }
    // Output is read only after the process ended, so it holds everything the program wrote.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

bool PlanHolds(const char* taskId) {
    // Loads the plan from disk, as the finished process left it.
    const TSFProjectManager plan = LoadedPlan(ProjectFilePath());
    std::string projectId;
    return plan.FindTaskProject(taskId, projectId);
}

}  // namespace

class SyncCommandTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SecretStoreScope> store_;
    std::unique_ptr<SyncWorld> world_;

private slots:
    // One store scope serves every test; the header ties its life to the test program's.
    void initTestCase() { store_ = std::make_unique<SecretStoreScope>(); }

    // Each test gets a new server, replacing the previous one, and starts with no plan and no sync
    // state. Without that removal, settings written by one test would leak into the next.
    void init() {
        // false: the task's folder is not created on this machine.
        world_ = std::make_unique<SyncWorld>(false);
        std::filesystem::remove(ProjectFilePath());
        std::filesystem::remove(sync::SyncStateFileOf(ProjectFilePath()));
    }

    void withoutSettingsSaysSo() {
        const Run run = RunSync();
        // Exit code 2 marks missing settings. Nothing is written to standard output.
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.errors.contains(QStringLiteral("not set up")), qPrintable(run.errors));
        QVERIFY(run.out.isEmpty());
    }

    void syncsAndSaves() {
        WriteSettings(ServerUrl(world_->server), RadicaleServer::kUser);
        StorePassword(StoreAccountOf(world_->server), RadicaleServer::kPassword);
        const Run run = RunSync();
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QVERIFY2(run.out.startsWith(QStringLiteral("Synced ")), qPrintable(run.out));
        // Exactly one line of output is expected.
        QCOMPARE(run.out.count(QLatin1Char('\n')), 1);
        QVERIFY(PlanHolds(kServerTask));
        const auto state = sync::LoadSyncState(sync::SyncStateFileOf(ProjectFilePath()));
        QVERIFY(state.Ok());
        // A successful sync leaves a state file that lists at least one synced list.
        QVERIFY(!state.Value().lists.empty());
    }

    void wrongPasswordFailsAndKeepsThePlan() {
        WriteSettings(ServerUrl(world_->server), RadicaleServer::kUser);
        StorePassword(StoreAccountOf(world_->server), QStringLiteral("not the password"));
        const Run run = RunSync();
        // A failed sync exits with 1.
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.startsWith(QStringLiteral("Sync failed: ")), qPrintable(run.errors));
        // The plan file, removed in init, is not written when the sync fails.
        QVERIFY(!std::filesystem::exists(ProjectFilePath()));
    }

    // No password in the store and nobody to ask.
    void noStoredPasswordSaysSo() {
        // A user name that StorePassword was never called for, so the store has no entry to find.
        WriteSettings(ServerUrl(world_->server), "nobody-stored");
        const Run run = RunSync();
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(QStringLiteral("No password")), qPrintable(run.errors));
    }
};

}  // namespace fq::test

FQ_GUI_TEST_MAIN_WITH(fq::test::SyncCommandTest, QCoreApplication)
#include "SyncCommandTest.moc"
