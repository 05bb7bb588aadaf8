// The program's start-up and shutdown, its command line, a second copy
// started from the file manager, the error log and the about box.
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <stdexcept>

#include "ApplicationIcon.h"
#include "ErrorLog.h"
#include "FennquillApplication.h"
#include "GuiTestMain.h"
#include "PlanBuilder.h"
#include "ProjectTreeModel.h"
#include "RecordingDialogs.h"
#include "RecordingFolderMarker.h"
#include "StartupHelpers.h"
#include "TaskHandoff.h"
#include "TempFolder.h"
#include "folders.h"
#include "registry.h"
#include "uAbout.h"
#include "uMain.h"
#include "uTask.h"

using namespace fq;
using namespace fq::test;

// Each window and dialog under test gets the recording marker and dialogs as its services, so no
// folder is marked and no dialog waits for a person; the tests read their calls lists to see what
// was asked.
class StartupTest : public QObject {
    Q_OBJECT

    test::RecordingFolderMarker marker;
    test::RecordingDialogs dialogs;

private slots:
    // Every test starts with no plan file and no error log, so ReadFile gives "<missing>" and
    // LogLines holds only this test's lines; remove_all is needed because one test leaves a
    // directory where the log goes.
    void init() {
        std::filesystem::remove(ProjectFilePath());
        std::filesystem::remove_all(ErrorLogPath());
        marker.calls.clear();
        dialogs.calls.clear();
        // By default any modal dialog is answered Rejected and nothing runs while a confirmation
        // waits, so a test that sets onModal or whileConfirming cannot pass its answer on to the
        // next test.
        dialogs.onModal = [](QDialog&) { return int(QDialog::Rejected); };
        dialogs.whileConfirming = [] {};
    }

    // With no plan file the window opens with an empty tree and a title without "*", and AppPath
    // is already written; the plan file appears only at close, as an empty plan, and the missing
    // log shows nothing was logged.
    void aFirstStartShowsAnEmptyTreeWritesAppPathAndSavesAnEmptyPlanOnClose() {
        TfrmMain window(QStringList(), {marker, dialogs});
        QVERIFY(window.ShowsMainWindow());
        QVERIFY(!window.EndRequested());
        QCOMPARE(window.windowTitle(), QStringLiteral("Fennquill"));
        QCOMPARE(window.TreeModel->rowCount(), 0);
        QCOMPARE(AppPath(), platform::ProgramPath());
        QCOMPARE(ReadFile(ProjectFilePath()), std::string("<missing>"));
        window.close();
        QCOMPARE(ReadFile(ProjectFilePath()), std::string("<Projects />\r\n"));
        QVERIFY(!std::filesystem::exists(ErrorLogPath()));
    }

    // The dialog alone opens only when the first argument is kTask exactly: further arguments are
    // ignored, while a project's identifier, the same identifier in lower case or anything else
    // opens the main window.
    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("onlyTheDialog");
        QTest::newRow("a task's identifier") << QStringList{kTask} << true;
        QTest::newRow("a task's identifier and more") << QStringList{kTask, "ignored"} << true;
        QTest::newRow("a project's identifier") << QStringList{kProject} << false;
        QTest::newRow("a task's identifier in lower case") << QStringList{QString::fromLatin1(kTask).toLower()} << false;
        QTest::newRow("something else") << QStringList{"--help"} << false;
    }

    // WritePlan makes kTask exist; ShowsMainWindow and EndRequested are expected to be opposite in
    // every row, and AppPath is written whether or not the window shows.
    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, onlyTheDialog);
        WritePlan();
        TfrmMain window(arguments, {marker, dialogs});
        QCOMPARE(window.ShowsMainWindow(), !onlyTheDialog);
        QCOMPARE(window.EndRequested(), onlyTheDialog);
        QCOMPARE(dialogs.calls, onlyTheDialog ? QStringList{"RunModal(Task Properties)"} : QStringList{});
        QCOMPARE(AppPath(), platform::ProgramPath());
    }

    // The dialog's answer comes from SetProgressSevenAndAccept; SavedProgress reads the file, so 7
    // means the change was stored and saved, and the last marker call shows the icons were
    // refreshed afterwards.
    void theCommandLineDialogStoresSavesAndRefreshesOnOk() {
        WritePlan();
        dialogs.onModal = SetProgressSevenAndAccept;
        TfrmMain window(QStringList{kTask}, {marker, dialogs});
        QVERIFY(window.EndRequested());
        QCOMPARE(SavedProgress(), 7);
        QCOMPARE(marker.calls.back(), std::string("RefreshScreenIcons()"));
    }

    // The progress bar is moved to 7 but the dialog returns Rejected: it is the dialog's result,
    // not its controls, that decides, so the file stays byte for byte the same and no folder
    // marker is touched.
    void theCommandLineDialogChangesNothingOnCancel() {
        WritePlan();
        const std::string before = ReadFile(ProjectFilePath());
        dialogs.onModal = [](QDialog& dialog) {
            SetProgressSevenAndAccept(dialog);
            return int(QDialog::Rejected);
        };
        TfrmMain window(QStringList{kTask}, {marker, dialogs});
        QVERIFY(window.EndRequested());
        QCOMPARE(ReadFile(ProjectFilePath()), before);
        QVERIFY(marker.calls.empty());
    }

    // The plan that could not be read stays on disk, as a dated copy beside
    // the project file, before the closing window saves over it.
    void aPlanThatCannotBeReadIsKeptAsideBeforeAnythingIsSaved() {
        // The Priority attribute holds text where an integer is read, so loading this plan fails;
        // kTask is passed, yet the test expects the main window and no dialog.
        const std::string unreadable = "<Projects><Project ID=\"A\"><Tasks><Task Priority=\"high\"/></Tasks></Project></Projects>";
        std::ofstream(ProjectFilePath(), std::ios::binary) << unreadable;
        {
            TfrmMain window(QStringList{kTask}, {marker, dialogs});
            QVERIFY2(window.ShowsMainWindow(), "the window opens with what was read");
            QCOMPARE(dialogs.calls, QStringList());
            window.close();
        }
        const QStringList log = LogLines();
        // The log holds two lines: the read error, then the path of the copy kept aside.
        QCOMPARE(log.size(), 2);
        QVERIFY(log[0].contains(QStringLiteral("'high' is not a valid integer value")));
        const QString keptAs = QStringLiteral("The project file could not be read; it is kept unchanged as ");
        QVERIFY(log[1].startsWith(keptAs));
        // The copy's path follows the fixed prefix; chopped(1) drops the line's closing character,
        // so what remains is the path.
        const std::string copy = log[1].mid(keptAs.size()).chopped(1).toStdString();
        QCOMPARE(ReadFile(copy), unreadable);
        // The close did save over the project file, while the copy keeps the unreadable text.
        QVERIFY(ReadFile(ProjectFilePath()) != unreadable);
    }

    // A second copy started from the file manager hands its task to the open
    // window, which edits it: the change is in its tree and in its next save.
    void aSecondCopyHandsItsTaskToTheOpenWindow() {
        WritePlan();
        TfrmMain window(QStringList(), {marker, dialogs});
        QVERIFY(window.ShowsMainWindow());
        dialogs.onModal = SetProgressSevenAndAccept;

        // The second copy is given kTask as the file manager would give it; it must start, end
        // within the hang guard and exit with 0.
        SecondCopy secondCopy({kTask});
        QVERIFY(secondCopy.process.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(secondCopy.process.state() == QProcess::NotRunning, kHangGuardMs);
        QCOMPARE(secondCopy.process.exitCode(), 0);
        // QTRY_COMPARE keeps processing events while it waits, which the open window needs to take
        // the handed task and run its dialog.
        QTRY_COMPARE(dialogs.calls, QStringList{"RunModal(Task Properties)"});

        // The change shows in the manager, in the saved file and in the tree, where progress 7
        // reads as "70%"; the later close saves 7 again.
        QCOMPARE(window.Manager().Projects.Items(0).Tasks.Items(0).Progress, 7);
        QCOMPARE(SavedProgress(), 7);
        QCOMPARE(window.TreeModel->IndexOfId(kTask).siblingAtColumn(ProjectTreeModel::ProgressColumn).data().toString(),
                 QStringLiteral("70%"));
        window.close();
        QCOMPARE(SavedProgress(), 7);
    }

    // A task identifier that looks like a switch of Qt's reaches the program
    // as its argument: the second copy hands it to the open window.
    void aTaskIdentifierLikeAQtSwitchIsTheProgramsArgument() {
        // The plan is built by hand because WritePlan cannot give a task the identifier
        // "-reverse", which Qt's application object could take as its own switch; the dialog
        // opening shows that the second copy handed the identifier over as a task.
        TSFProjectManager plan;
        plan.FileName = ProjectFilePath();
        TSFProject& project = plan.Projects.Add();
        project.Initialize();
        TSFTask& task = project.Tasks.Add();
        task.Initialize();
        task.ID = "-reverse";
        task.ParentID = project.ID;
        plan.Save();
        TfrmMain window(QStringList(), {marker, dialogs});

        SecondCopy secondCopy({QStringLiteral("-reverse")});
        QVERIFY(secondCopy.process.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(secondCopy.process.state() == QProcess::NotRunning, kHangGuardMs);
        QTRY_COMPARE(dialogs.calls, QStringList{"RunModal(Task Properties)"});
    }

    // A task handed over while the window waits for an answer to its own
    // question is edited once that command has ended, not inside it. It is
    // handed over as a second copy hands it over, from a thread of its own,
    // so that the window answers from its event loop meanwhile.
    void aHandOverWaitsUntilTheWindowsCommandHasEnded() {
        // A second project is added and selected, so actRemoveProjectExecute asks to delete it and
        // the hand-over arrives while that question waits.
        WritePlan();
        TfrmMain window(QStringList(), {marker, dialogs});
        const std::string other = window.Manager().AddProject("Other");
        window.FillTree();
        window.SelectInTree(QString::fromStdString(other));
        dialogs.onModal = SetProgressSevenAndAccept;
        // HandTaskToRunningCopy runs on its own thread because the window answers it only from its
        // event loop, which QTRY keeps turning here; on the test's thread the two would wait on
        // each other.
        dialogs.whileConfirming = [this] {
            std::future<bool> handOver = std::async(std::launch::async, [] { return HandTaskToRunningCopy(kTask); });
            QTRY_VERIFY_WITH_TIMEOUT(handOver.wait_for(std::chrono::seconds(0)) == std::future_status::ready, kHangGuardMs);
            QVERIFY2(handOver.get(), "the window took the task while its command waited");
            // What the window arranged on taking the task has its turn now,
            // while the command still waits.
            QCoreApplication::processEvents();
            // Even after events were processed, only the confirmation is recorded: the task dialog
            // has not run inside the waiting command.
            QCOMPARE(dialogs.calls, QStringList{"Confirm(Confirm, Are you sure you want to delete selected project?)"});
        };
        window.actRemoveProjectExecute();
        QCOMPARE(dialogs.calls.first(), QStringLiteral("Confirm(Confirm, Are you sure you want to delete selected project?)"));
        // Once the command has ended, the task dialog follows as the second call; the project
        // count falls from two to one as the confirmed removal takes Other away, and the saved
        // progress is 7.
        QTRY_COMPARE(dialogs.calls.size(), 2);
        QCOMPARE(dialogs.calls.last(), QStringLiteral("RunModal(Task Properties)"));
        QCOMPARE(window.Manager().Projects.Count(), 1);
        QCOMPARE(SavedProgress(), 7);
    }

    // What another copy saved shows in the open window without its own save.
    void anOpenWindowShowsWhatAnotherCopySaved() {
        // A second manager with its own store reads the same file, renames the task and saves it;
        // the window shows the new name with no call from the test, so it must notice the file's
        // change by itself.
        WritePlan();
        TfrmMain window(QStringList(), {marker, dialogs});
        TSFProjectManager other;
        PlanStore otherStore(other, [](const std::string&) {});
        other.FileName = ProjectFilePath();
        otherStore.Load();
        other.Projects.Items(0).Tasks.Items(0).TaskName = "Saved elsewhere";
        QVERIFY(!otherStore.Save().failure);
        QTRY_COMPARE(window.TreeModel->IndexOfId(kTask).data().toString(), QStringLiteral("Saved elsewhere"));
    }

    // FaultyObject throws from its event handler; processEvents after each post delivers that
    // event before the next message is set, so the log lines come in order.
    void errorsThatEscapeToTheEventLoopAreLoggedOneLineEach() {
        FaultyObject faulty;
        for (const char* message : {"first error", "second error", "third error"}) {
            faulty.message = message;
            QCoreApplication::postEvent(&faulty, new QEvent(QEvent::User));
            QCoreApplication::processEvents();
        }
        // With abort set the posted event adds no line, as the expected list shows; a message with
        // a newline becomes two log lines.
        faulty.abort = true;
        QCoreApplication::postEvent(&faulty, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        faulty.abort = false;
        faulty.message = "two\nlines";
        QCoreApplication::postEvent(&faulty, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        QCOMPARE(LogLines(), QStringList({"first error", "second error", "third error", "two", "lines"}));
    }

    // A directory stands where the log should be: the error cannot be written, processEvents still
    // returns, and the directory is left as it was.
    void aLogThatCannotBeWrittenIsPassedOver() {
        std::filesystem::create_directories(ErrorLogPath());
        FaultyObject faulty;
        faulty.message = "lost";
        QCoreApplication::postEvent(&faulty, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        QVERIFY(std::filesystem::is_directory(ErrorLogPath()));
    }

    // The pictures are those the drawing routine draws, and the icon offers
    // them as an icon of the pictures drawn at start did: the same sizes, and
    // the same picture for any size and mode asked for.
    void theWindowsCarryTheApplicationIconAtEveryIconThemeSize() {
        // The reference icon is built from the drawing routine at the nine theme sizes; each
        // window's icon must match it pixel for pixel at those sizes and answer like it for every
        // mode.
        const std::array sizes{16, 22, 24, 32, 48, 64, 96, 128, 256};
        QIcon drawn;
        for (int size : sizes) drawn.addPixmap(QPixmap::fromImage(ApplicationIconImage(size)));
        TfrmMain window(QStringList(), {marker, dialogs});
        TfrmAbout about(dialogs);
        for (const QWidget* shown : {static_cast<QWidget*>(&window), static_cast<QWidget*>(&about)}) {
            const QIcon icon = shown->windowIcon();
            for (int size : sizes) {
                // The pixmap is brought to ARGB32 before it is compared with the drawn image.
                const QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
                QCOMPARE(image, ApplicationIconImage(size));
            }
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                QCOMPARE(icon.availableSizes(mode), drawn.availableSizes(mode));
                // Sizes between and beyond the drawn ones (8, 20, 40, 100, 300) check that the
                // icon picks and scales pictures as the reference does.
                for (int size : {8, 16, 20, 22, 24, 32, 40, 48, 64, 96, 100, 128, 256, 300}) {
                    QCOMPARE(icon.actualSize(QSize(size, size), mode), drawn.actualSize(QSize(size, size), mode));
                    QCOMPARE(icon.pixmap(size, mode).toImage(), drawn.pixmap(size, mode).toImage());
                }
            }
        }
        // Exactly nine sizes are offered, no extras.
        QCOMPARE(window.windowIcon().availableSizes().size(), int(sizes.size()));
        window.close();
    }

    // Before the program is removed: every folder of the plan loses its
    // marker, the plan stays, and no window opens (the program ends by
    // itself, which the hang guard watches).
    void unmarkAllTakesEveryMarkerAwayWithoutAWindow() {
        // Two folders of the task carry a desktop.ini naming kTask as their marker, and the plan
        // is saved so the second copy finds them.
        const test::TempFolder disk;
        TSFProjectManager plan;
        plan.FileName = ProjectFilePath();
        TSFTask& task = test::AddTask(test::AddProject(plan.Projects, kProject, "Website"), kTask, "Layout", kProject);
        for (const char* name : {"Notes", "Drafts"}) {
            TSFFolder& folder = task.Folders.Add();
            folder.Initialize();
            folder.Path = disk.MakeFolder(name);
            disk.WriteFile(std::string(name) + "/desktop.ini", std::string("[.ShellClassInfo]\r\nTaskId=") + kTask + "\r\n");
        }
        plan.Save();
        const std::string saved = ReadFile(ProjectFilePath());

        // The copy must end by itself within the hang guard, exit with 0 and report on standard
        // output how many folders lost their marker; both desktop.ini files are gone and the plan
        // file is byte for byte unchanged.
        SecondCopy unmarking({QStringLiteral("--unmark-all")});
        QVERIFY(unmarking.process.waitForFinished(kHangGuardMs));
        QCOMPARE(unmarking.process.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(unmarking.process.readAllStandardOutput()).trimmed(),
                 QStringLiteral("Folders without a marker now: 2"));
        for (const char* name : {"Notes", "Drafts"}) QCOMPARE(ReadFile(disk / (std::string(name) + "/desktop.ini")), std::string("<missing>"));
        QCOMPARE(ReadFile(ProjectFilePath()), saved);
    }

    // The box has a fixed size of 332 by 138; the two link clicks reach OpenInShell on the
    // recording dialogs, which records them, as a mailto address and a web address in that order.
    void theAboutBoxShowsTheProductAndItsLinks() {
        TfrmAbout about(dialogs);
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
        QCOMPARE(about.size(), QSize(332, 138));
        QCOMPARE(about.Label1->text(), QStringLiteral("Fennquill 1.1"));
        QCOMPARE(about.Label4->text(), QStringLiteral("Mail to: "));
        QCOMPARE(about.Button1->text(), QStringLiteral("Close"));
        about.show();
        about.Label5Click();
        about.Label3Click();
        QCOMPARE(dialogs.calls, QStringList({QStringLiteral("OpenInShell(mailto:%1)").arg(kSupportAddress),
                                              QStringLiteral("OpenInShell(%1)").arg(kWebAddress)}));
        QVERIFY2(about.isVisible(), "the box stays open");
        // A click on Close hides the box with the Rejected result.
        QTest::mouseClick(about.Button1, Qt::LeftButton);
        QCOMPARE(about.result(), int(QDialog::Rejected));
        QVERIFY(!about.isVisible());
    }
};

FQ_GUI_TEST_MAIN_WITH(StartupTest, fq::FennquillApplication)
#include "StartupTest.moc"
