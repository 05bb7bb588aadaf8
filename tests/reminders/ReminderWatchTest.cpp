// Reminders as the desktop shows them: on a session bus of the test's own, a
// stand-in notification server records each notification with its buttons,
// and chooses them as the user would; "Open" starts a recorder registered
// as the main program, a snooze changes the plan file. Last, the reminder
// program itself, started twice.
#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DateTime.h"
#include "GuiTestMain.h"
#include "NotificationRecorder_posix.h"
#include "PlanBuilder.h"
#include "PrivateSessionBus_posix.h"
#include "ReminderProgram.h"
#include "ReminderWatch.h"
#include "ScopedEnvironmentVariable_posix.h"
#include "TempFolder.h"
#include "filelock.h"
#include "registry.h"

using namespace fq;

namespace {

constexpr TDateTime kMinute = 1.0 / 1440.0;
constexpr TDateTime kHour = 1.0 / 24.0;
const char kButtons[] = "|default=Open,open=Open,snooze-hour=Snooze an hour,snooze-day=Snooze a day";

// A plan file of the test's own, a bus with the stand-in server, and the
// recorder registered as the main program.
struct Desktop {
    Desktop() {
        platform::RegistryKey("Software\\Fennquill\\OS Data", platform::RegistryKey::Opening::CreateIfMissing)
            .WriteString("AppPath", FQ_RECORDER_PROGRAM);
        planFile = disk / "Fennquill.xml";
    }

    // Layout (T1), Copy (T2) and Launch (T3) in one project, ending in two days.
    void SavePlan(TDateTime layoutReminder, TDateTime copyReminder = 0) {
        TSFProjectManager plan;
        plan.FileName = planFile;
        TSFProject& website = test::AddProject(plan.Projects, "P1", "Website");
        const std::pair<const char*, const char*> tasks[] = {{"T1", "Layout"}, {"T2", "Copy"}, {"T3", "Launch"}};
        for (const auto& [id, name] : tasks) {
            TSFTask& task = test::AddTask(website, id, name, "P1");
            task.EndDate = EncodeDateTime({2030, 1, 2, 17, 0, 0, 0});
            task.Progress = 3;
        }
        website.Tasks.Items(0).Reminder = layoutReminder;
        website.Tasks.Items(1).Reminder = copyReminder;
        plan.Save();
    }

    // The reminder of the index-th task in the plan file now.
    TDateTime SavedReminder(int index) const {
        return test::LoadedPlan(planFile).Projects.Items(0).Tasks.Items(index).Reminder;
    }

    std::unique_ptr<ReminderWatch> Watch(std::function<bool()> mayShow = [] { return true; }) {
        return std::make_unique<ReminderWatch>(
            planFile, ReminderWatchServices{MakeDesktopReminderNotifier, StartDetached, Now, std::move(mayShow),
                                            [this](const std::string& message) { reports.push_back(message); }});
    }

    static std::string Line(const std::string& name, const std::string& body) {
        return "Fennquill|fennquill|" + name + "|" + body + kButtons;
    }
    static std::string Ends() { return "Ends " + DateTimeToText(EncodeDateTime({2030, 1, 2, 17, 0, 0, 0})) + ", 30 % done"; }

    test::TempFolder disk;
    test::PrivateSessionBus bus{disk / "bus", test::PrivateSessionBus::Reach::AsSessionBus};
    test::NotificationRecorder notifications{disk / "notifications"};
    std::string planFile;
    std::vector<std::string> reports;
};

std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

class ReminderWatchTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Desktop> desktop;

private slots:
    void init() { desktop = std::make_unique<Desktop>(); }
    void cleanup() { desktop.reset(); }

    // A reminder missed while nothing watched is shown at the start, one
    // coming due later at its time; neither again, after a new start too.
    void missedAndDueRemindersAreShownOnceEach() {
        const TDateTime missed = Now() - 2 * kHour;
        desktop->SavePlan(missed, Now() + kMinute / 60);
        auto watch = desktop->Watch();
        watch->Start();
        const std::string missedLine =
            Desktop::Line("Layout", Desktop::Ends() + "\\nMissed reminder of " + DateTimeToText(missed));
        QCOMPARE(desktop->notifications.Shown(), std::vector<std::string>{missedLine});
        QTRY_COMPARE(desktop->notifications.Shown().size(), std::size_t(2));
        QCOMPARE(desktop->notifications.Shown()[1], Desktop::Line("Copy", Desktop::Ends()));

        watch.reset();
        auto again = desktop->Watch();
        again->Start();
        QTest::qWait(200);
        QCOMPARE(desktop->notifications.Shown().size(), std::size_t(2));
        QVERIFY(desktop->reports.empty());
    }

    void aReminderSetWhileWatchingIsShownAtItsTime() {
        desktop->SavePlan(0);
        auto watch = desktop->Watch();
        watch->Start();
        desktop->SavePlan(Now() + kMinute / 60);
        QTRY_COMPARE(desktop->notifications.Shown(), std::vector<std::string>{Desktop::Line("Layout", Desktop::Ends())});
    }

    void openStartsTheRegisteredProgramWithTheTasksIdentifier() {
        const test::ScopedEnvironmentVariable recordTo("FQ_RECORD_TO", desktop->disk / "started");
        desktop->SavePlan(Now() - kMinute);
        auto watch = desktop->Watch();
        watch->Start();
        QCOMPARE(desktop->notifications.Shown().size(), std::size_t(1));
        desktop->notifications.InvokeAction(1, "open");
        QTRY_VERIFY(std::filesystem::exists(desktop->disk / "started"));
        QCOMPARE(ReadAll(desktop->disk / "started"), std::string("T1", 3));
    }

    void snoozingMovesTheReminderInThePlanFile_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("delay");
        QTest::newRow("an hour") << "snooze-hour" << kHour;
        QTest::newRow("a day") << "snooze-day" << 1.0;
    }

    void snoozingMovesTheReminderInThePlanFile() {
        QFETCH(QString, key);
        QFETCH(double, delay);
        desktop->SavePlan(Now() - kMinute, Now() + 3.0);
        auto watch = desktop->Watch();
        watch->Start();
        QCOMPARE(desktop->notifications.Shown().size(), std::size_t(1));
        const TDateTime before = Now();
        desktop->notifications.InvokeAction(1, key.toStdString());
        QTRY_VERIFY(desktop->SavedReminder(0) > before);
        const TDateTime after = Now();
        // The file keeps whole seconds.
        QVERIFY(desktop->SavedReminder(0) >= before + delay - 1.0 / 86400);
        QVERIFY(desktop->SavedReminder(0) <= after + delay + 1.0 / 86400);
        QVERIFY2(desktop->SavedReminder(1) > before + 2.0, "another task's reminder stays");
        QTest::qWait(200);
        QCOMPARE(desktop->notifications.Shown().size(), std::size_t(1));
        QVERIFY(desktop->reports.empty());
    }

    void choicesOnOthersNotificationsAndUnknownButtonsDoNothing() {
        desktop->SavePlan(Now() - kMinute);
        auto watch = desktop->Watch();
        watch->Start();
        desktop->notifications.InvokeAction(1, "dismiss");
        desktop->notifications.InvokeAction(7, "snooze-day");
        QTest::qWait(200);
        QVERIFY(desktop->SavedReminder(0) < Now());
    }

    // The main window leaves reminders to the reminder program while it runs.
    void theWindowsWatchShowsNothingWhileTheReminderProgramRuns() {
        desktop->SavePlan(Now() - kMinute);
        {
            const platform::FileLock program(ReminderProgramLockFile(), std::chrono::milliseconds(0));
            QVERIFY(ReminderProgramRuns());
            auto watch = desktop->Watch([] { return !ReminderProgramRuns(); });
            watch->Start();
            QTest::qWait(200);
            QVERIFY(desktop->notifications.Shown().empty());
        }
        QVERIFY(!ReminderProgramRuns());
        auto watch = desktop->Watch([] { return !ReminderProgramRuns(); });
        watch->Start();
        QCOMPARE(desktop->notifications.Shown().size(), std::size_t(1));
    }

    // A lock file that cannot be opened (here a folder in its place) lets no
    // reminder program run: the program says why and fails, and the window
    // shows the reminders itself.
    void aLockFileThatCannotBeOpenedIsToldAndLeavesRemindersToTheWindow() {
        std::filesystem::remove(ReminderProgramLockFile());
        std::filesystem::create_directory(ReminderProgramLockFile());
        QVERIFY(!ReminderProgramRuns());
        QProcess program;
        program.start(FQ_REMINDER_PROGRAM, {});
        QVERIFY(program.waitForFinished());
        QCOMPARE(program.exitCode(), 1);
        const QByteArray told = program.readAllStandardError();
        QVERIFY2(told.contains("Unable to lock"), told.constData());
        std::filesystem::remove(ReminderProgramLockFile());
    }

    void theReminderProgramStartedTwiceRunsOnce() {
        desktop->planFile = GetAppDataFolder() + "/Fennquill.xml";
        desktop->SavePlan(Now() - kMinute);
        QProcess first;
        first.start(FQ_REMINDER_PROGRAM, {});
        QVERIFY(first.waitForStarted());
        QTRY_COMPARE(desktop->notifications.Shown().size(), std::size_t(1));
        QProcess second;
        second.start(FQ_REMINDER_PROGRAM, {});
        QVERIFY(second.waitForFinished());
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(second.readAllStandardError().contains("already running"));
        QCOMPARE(first.state(), QProcess::Running);
        QCOMPARE(desktop->notifications.Shown().size(), std::size_t(1));
        first.terminate();
        QVERIFY(first.waitForFinished());
        std::filesystem::remove(desktop->planFile);
        std::filesystem::remove(ShownRemindersFileOf(desktop->planFile));
    }
};

FQ_GUI_TEST_MAIN_WITH(ReminderWatchTest, QCoreApplication)
#include "ReminderWatchTest.moc"
