// Several real copies of the program on one plan, in every mode (the main
// window, or only the task dialog as the file manager starts it) and in
// either order of their OKs and closes: no change that a copy saved is lost.
#include <QTest>

#include <filesystem>
#include <fstream>
#include <string>

#include "FileSizeLimit.h"
#include "GuiTestMain.h"
#include "PlanBuilder.h"
#include "RunningCopy.h"
#include "TempFolder.h"
#include "uMain.h"
#include "uProject.h"

using fq::test::RunningCopy;

namespace {

const QString kTask = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
const QString kProject = QStringLiteral("FEDCBA9876543210FEDCBA9876543210");
const QString kOtherProject = QStringLiteral("AAAABBBBCCCCDDDDEEEEFFFF00001111");

// "Website" with the task "Layout" at 20 %, and "Other" without tasks.
void WritePlan() {
    fq::TSFProjectManager plan;
    plan.FileName = fq::ProjectFilePath();
    fq::TSFProject& website = fq::test::AddProject(plan.Projects, kProject.toStdString(), "Website");
    fq::test::AddProject(plan.Projects, kOtherProject.toStdString(), "Other");
    fq::test::AddTask(website, kTask.toStdString(), "Layout", kProject.toStdString()).Progress = 2;
    plan.Save();
}

fq::TSFProjectManager SavedPlan() { return fq::test::LoadedPlan(fq::ProjectFilePath()); }

const fq::TSFTask* SavedTask(const fq::TSFProjectManager& plan) {
    std::string projectId;
    if (!plan.FindTaskProject(kTask.toStdString(), projectId)) return nullptr;
    const fq::TSFProject& project = plan.Projects.Items(plan.Projects.IndexOfProjectOrTask(projectId));
    return &project.Tasks.Items(project.Tasks.IndexOfTask(kTask.toStdString()));
}

QStringList SavedProjectNames() {
    const fq::TSFProjectManager plan = SavedPlan();
    QStringList names;
    for (int i = 0; i < plan.Projects.Count(); ++i) names << QString::fromStdString(plan.Projects.Items(i).ProjectName);
    return names;
}

// A window that adds a project through its own command.
bool AddProject(RunningCopy& window, const QString& name) {
    window.Say(QStringLiteral("run actNewProject"));
    if (!window.Expect(QStringLiteral("input Adding New Project"))) return false;
    window.Say(QStringLiteral("text ") + name);
    return window.Expect(QStringLiteral("done run actNewProject"));
}

bool Close(RunningCopy& window) {
    window.Say(QStringLiteral("close"));
    return window.EndsWell();
}

}  // namespace

class CopiesTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        std::filesystem::remove(fq::ProjectFilePath());
        WritePlan();
    }

    void twoTaskDialogsKeepBothChanges_data() {
        QTest::addColumn<bool>("renameFirst");
        QTest::newRow("the rename is saved first") << true;
        QTest::newRow("the rename is saved last") << false;
    }

    // Two "Task Properties" from the file manager, no window open.
    void twoTaskDialogsKeepBothChanges() {
        QFETCH(bool, renameFirst);
        RunningCopy renaming({kTask});
        QVERIFY(renaming.Expect(QStringLiteral("modal Task Properties")));
        RunningCopy progressing({kTask});
        QVERIFY(progressing.Expect(QStringLiteral("modal Task Properties")));
        renaming.Say(QStringLiteral("name Renamed"));
        progressing.Say(QStringLiteral("progress 7"));

        RunningCopy& first = renameFirst ? renaming : progressing;
        RunningCopy& last = renameFirst ? progressing : renaming;
        first.Say(QStringLiteral("ok"));
        QVERIFY(first.EndsWell());
        last.Say(QStringLiteral("ok"));
        QVERIFY(last.EndsWell());

        const fq::TSFProjectManager plan = SavedPlan();
        const fq::TSFTask* task = SavedTask(plan);
        QVERIFY(task != nullptr);
        QCOMPARE(task->TaskName, std::string("Renamed"));
        QCOMPARE(task->Progress, 7);
    }

    void aTaskDialogAndAWindowStartedAfterIt_data() {
        QTest::addColumn<bool>("dialogFirst");
        QTest::newRow("the dialog's OK before the window's change") << true;
        QTest::newRow("the dialog's OK after the window's change") << false;
    }

    // The dialog's copy started before any window, so it edits the plan
    // itself; the window that opens meanwhile has its own copy of the plan.
    void aTaskDialogAndAWindowStartedAfterIt() {
        QFETCH(bool, dialogFirst);
        RunningCopy dialog({kTask});
        QVERIFY(dialog.Expect(QStringLiteral("modal Task Properties")));
        RunningCopy window({});
        QVERIFY(window.Expect(QStringLiteral("ready")));
        dialog.Say(QStringLiteral("description From the dialog"));
        if (dialogFirst) {
            dialog.Say(QStringLiteral("ok"));
            QVERIFY(dialog.EndsWell());
        }
        QVERIFY(AddProject(window, QStringLiteral("Home")));
        if (!dialogFirst) {
            dialog.Say(QStringLiteral("ok"));
            QVERIFY(dialog.EndsWell());
        }
        QVERIFY(Close(window));

        QCOMPARE(SavedProjectNames(), QStringList({"Website", "Other", "Home"}));
        const fq::TSFProjectManager plan = SavedPlan();
        QCOMPARE(SavedTask(plan)->Description, std::string("From the dialog"));
    }

    void twoWindowsKeepEachOthersChanges_data() {
        QTest::addColumn<bool>("firstClosesFirst");
        QTest::newRow("closed in the order they opened") << true;
        QTest::newRow("closed the other way round") << false;
    }

    void twoWindowsKeepEachOthersChanges() {
        QFETCH(bool, firstClosesFirst);
        RunningCopy first({});
        QVERIFY(first.Expect(QStringLiteral("ready")));
        RunningCopy second({});
        QVERIFY(second.Expect(QStringLiteral("ready")));
        QVERIFY(AddProject(first, QStringLiteral("One")));
        QVERIFY(AddProject(second, QStringLiteral("Two")));
        QVERIFY(Close(firstClosesFirst ? first : second));
        QVERIFY(Close(firstClosesFirst ? second : first));
        QCOMPARE(SavedProjectNames(), QStringList({"Website", "Other", "One", "Two"}));
    }

    // The file manager's copy hands its task to the window, which is asking
    // whether to remove a project: the task is edited once that is answered.
    void aHandedOverTaskWaitsForTheWindowsQuestion() {
        RunningCopy window({});
        QVERIFY(window.Expect(QStringLiteral("ready")));
        window.Say(QStringLiteral("select ") + kOtherProject);
        QVERIFY(window.Expect(QStringLiteral("done select")));
        window.Say(QStringLiteral("run actRemoveProject"));
        QVERIFY(window.Expect(QStringLiteral("confirm Are you sure you want to delete selected project?")));

        RunningCopy fromFileManager({kTask});
        QVERIFY(fromFileManager.EndsWell());
        QVERIFY2(!fromFileManager.heard.contains(QStringLiteral("modal Task Properties")), "handed over");

        window.Say(QStringLiteral("yes"));
        QVERIFY(window.Expect(QStringLiteral("done run actRemoveProject")));
        QVERIFY(window.Expect(QStringLiteral("modal Task Properties")));
        window.Say(QStringLiteral("progress 9"));
        window.Say(QStringLiteral("ok"));
        QVERIFY(Close(window));

        QCOMPARE(SavedProjectNames(), QStringList({"Website"}));
        const fq::TSFProjectManager plan = SavedPlan();
        QCOMPARE(SavedTask(plan)->Progress, 9);
    }

    // The same while the window shows its own Task Properties of that task:
    // the hand-over opens after it, with what it stored.
    void aHandedOverTaskWaitsForTheWindowsOwnTaskDialog() {
        RunningCopy window({});
        QVERIFY(window.Expect(QStringLiteral("ready")));
        window.Say(QStringLiteral("select ") + kTask);
        QVERIFY(window.Expect(QStringLiteral("done select")));
        window.Say(QStringLiteral("run actEdit"));
        QVERIFY(window.Expect(QStringLiteral("modal Task Properties")));

        RunningCopy fromFileManager({kTask});
        QVERIFY(fromFileManager.EndsWell());

        window.Say(QStringLiteral("progress 4"));
        window.Say(QStringLiteral("ok"));
        QVERIFY(window.Expect(QStringLiteral("done run actEdit")));
        QVERIFY(window.Expect(QStringLiteral("modal Task Properties")));
        window.Say(QStringLiteral("name From the file manager"));
        window.Say(QStringLiteral("ok"));
        QVERIFY(Close(window));

        const fq::TSFProjectManager plan = SavedPlan();
        QCOMPARE(SavedTask(plan)->Progress, 4);
        QCOMPARE(SavedTask(plan)->TaskName, std::string("From the file manager"));
    }

    // A plan that cannot be read, and cannot be kept aside either (files may
    // not grow past a limit here, and the plan is larger): no save of the
    // run replaces it, not even the task dialog's of a task made since; the
    // window asks, with the cause, before it closes without them.
    void anUnreadablePlanThatCannotBeKeptAsideIsNeverReplaced() {
        const std::string unreadable = "<Projects><Project ID=\"" + kProject.toStdString() + "\"><Tasks/></Project>" +
                                       "<!--" + std::string(100 * 1024, '-') + "-->" +
                                       "<Project Priority=\"high\"/></Projects>";
        std::ofstream(fq::ProjectFilePath(), std::ios::binary) << unreadable;
        bool limited = false;
        RunningCopy window({}, [&limited](QProcess& process) { limited = fq::test::LimitFileSizes(process, 64 * 1024); });
        if (!limited) QSKIP("this system cannot limit the size of a process's files");
        QVERIFY(window.Expect(QStringLiteral("ready")));
        QVERIFY(AddProject(window, QStringLiteral("New")));
        window.Say(QStringLiteral("run actAddTask"));
        QVERIFY(window.Expect(QStringLiteral("input Adding Task to Project")));
        window.Say(QStringLiteral("text Job"));
        QVERIFY(window.Expect(QStringLiteral("done run actAddTask")));
        window.Say(QStringLiteral("run actEdit"));
        QVERIFY(window.Expect(QStringLiteral("modal Task Properties")));
        window.Say(QStringLiteral("name Changed"));
        window.Say(QStringLiteral("ok"));
        QVERIFY(window.Expect(QStringLiteral("done run actEdit")));
        window.Say(QStringLiteral("close"));
        QVERIFY(window.Expect(QStringLiteral(
            "confirm The plan could not be saved: The project file could not be read and could not be kept aside")));
        window.Say(QStringLiteral("yes"));
        QVERIFY(window.EndsWell());

        QCOMPARE(fq::test::ReadBytes(fq::ProjectFilePath()), unreadable);
    }
};

FQ_GUI_TEST_MAIN(CopiesTest)
#include "CopiesTest.moc"
