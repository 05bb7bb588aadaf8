// What starting the program means on a Linux desktop: the XDG folders it
// takes, the private runtime folder where copies meet, and a FIFO where the
// plan or the log should be.
#include <QTest>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "ErrorLog.h"
#include "FennquillApplication.h"
#include "GuiTestMain.h"
#include "HandoffPlace.h"
#include "PlantedFiles_posix.h"
#include "RecordingDialogs.h"
#include "RecordingFolderMarker.h"
#include "ScopedEnvironmentVariable_posix.h"
#include "StartupHelpers.h"
#include "TaskHandoff.h"
#include "TempFolder.h"
#include "folders.h"
#include "uMain.h"

using namespace fq;
using namespace fq::test;

class StartupPosixTest : public QObject {
    Q_OBJECT

    test::RecordingFolderMarker marker;
    test::RecordingDialogs dialogs;

private slots:
    void init() {
        std::filesystem::remove(ProjectFilePath());
        std::filesystem::remove_all(ErrorLogPath());
        dialogs.calls.clear();
        dialogs.confirmAnswer = true;
    }

    // The application-data folder cannot be made: the start-up error goes to
    // the error handler, and the window opens all the same.
    void aStartWithoutAnApplicationDataFolderStillOpensTheWindow() {
        const test::TempFolder folder;
        const std::string notAFolder = folder.WriteFile("a-file", "");
        std::unique_ptr<TfrmMain> window;
        try {
            const test::ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", notAFolder + "/data");
            window = std::make_unique<TfrmMain>(QStringList(), WindowServices{marker, dialogs});
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
        QVERIFY(window->ShowsMainWindow());
        QVERIFY(!window->EndRequested());
    }

    // Nor can the plan be saved at close: the user is asked, with the cause,
    // and may keep the window open.
    void aCloseWithoutAnApplicationDataFolderAsksFirst() {
        const test::TempFolder folder;
        const std::string notAFolder = folder.WriteFile("a-file", "");
        const test::ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", notAFolder + "/data");
        TfrmMain window(QStringList(), {marker, dialogs});
        dialogs.confirmAnswer = false;
        QVERIFY(!window.close());
        QCOMPARE(dialogs.calls.size(), 1);
        QVERIFY2(dialogs.calls[0].startsWith(
                     "Confirm(Confirm, The plan could not be saved: SHGetPathFromIDList failed : invalid pidl\n"),
                 qPrintable(dialogs.calls[0]));
        QCOMPARE(window.windowTitle(), QStringLiteral("Fennquill *"));
    }

    // Copies meet only where nobody else can listen first.
    void theHandOverSocketLivesInThePrivateRuntimeFolder() {
        QVERIFY(HandoffServerName().startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR") + QLatin1Char('/')));
        TfrmMain window(QStringList(), {marker, dialogs});
        QVERIFY(std::filesystem::exists(HandoffServerName().toStdString()));

        const test::TempFolder shared;
        std::filesystem::permissions(shared.Path(), std::filesystem::perms::all);
        for (const std::string& unfit : {shared.Path().string(), std::string("relative/run")}) {
            const test::ScopedEnvironmentVariable runtime("XDG_RUNTIME_DIR", unfit);
            QVERIFY2(HandoffServerName().isEmpty(), unfit.c_str());
        }
        const test::ScopedEnvironmentVariable noRuntime("XDG_RUNTIME_DIR", nullptr);
        QVERIFY(HandoffServerName().isEmpty());
        QVERIFY(!HandTaskToRunningCopy(kTask));
    }

    // A FIFO in the plan's place does not hold the start-up up (the test's
    // time limit guards that): the window opens, the log says why, and as no
    // copy of a FIFO can be kept aside, nothing is saved over it; closing
    // says so and asks.
    void aFifoInThePlansPlaceIsReportedAndLeftAlone() {
        QCOMPARE(mkfifo(ProjectFilePath().c_str(), 0644), 0);
        {
            TfrmMain window(QStringList(), {marker, dialogs});
            QVERIFY(window.ShowsMainWindow());
            window.close();
        }
        const QString notSaved = QStringLiteral(
            "The plan could not be saved: The project file could not be read and could not be kept aside either; "
            "this run does not save over it");
        QCOMPARE(LogLines(),
                 QStringList({QString::fromStdString("Unable to read \"" + ProjectFilePath() +
                                                     "\": it is a FIFO, not a regular file"),
                              "The project file could not be kept aside; this run does not save the plan over it.",
                              notSaved}));
        QCOMPARE(dialogs.calls.size(), 1);
        QVERIFY2(dialogs.calls.first().startsWith("Confirm(Confirm, " + notSaved + "\n"), qPrintable(dialogs.calls.first()));
        QCOMPARE(test::StateOf(ProjectFilePath()).kind, std::string("fifo"));
    }

    // The registry file is replaced (a new file, flushed to disk) only when
    // the program's path is not in it yet; a start that finds it there
    // leaves the file as it is.
    void theProgramPathIsWrittenOnlyWhenItIsNotThereYet_data() {
        const QString key = QStringLiteral("[HKEY_CURRENT_USER\\Software\\Fennquill\\OS Data]\r\n");
        const QString program = QString::fromStdString(platform::ProgramPath());
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("no registry file") << QString() << true;
        QTest::newRow("the key without the value") << key << true;
        QTest::newRow("another program's path") << key + "AppPath=/opt/old/FQ\r\n" << true;
        QTest::newRow("this path with one more character") << key + "AppPath=" + program + "x\r\n" << true;
        QTest::newRow("an empty value") << key + "AppPath=\r\n" << true;
        QTest::newRow("this program's path") << key + "AppPath=" + program + "\r\n" << false;
        QTest::newRow("this program's path among other values")
            << "[Other]\r\nName=1\r\n" + key + "Before=2\r\nAppPath=" + program + "\r\nAfter=3\r\n" << false;
    }

    void theProgramPathIsWrittenOnlyWhenItIsNotThereYet() {
        QFETCH(QString, stored);
        QFETCH(bool, replaced);
        const std::filesystem::path registry = qEnvironmentVariable("XDG_CONFIG_HOME").toStdString() + "/Fennquill/registry.ini";
        std::filesystem::remove(registry);
        struct stat before {};
        if (!stored.isEmpty()) {
            std::filesystem::create_directories(registry.parent_path());
            std::ofstream(registry, std::ios::binary) << stored.toStdString();
            QCOMPARE(stat(registry.c_str(), &before), 0);
        }
        {
            TfrmMain window(QStringList(), {marker, dialogs});
            QVERIFY(window.ShowsMainWindow());
            QCOMPARE(AppPath(), platform::ProgramPath());
            window.close();
        }
        struct stat after {};
        QCOMPARE(stat(registry.c_str(), &after), 0);
        if (stored.isEmpty()) return;
        QCOMPARE(after.st_ino != before.st_ino, replaced);
        QCOMPARE(ReadFile(registry.string()) != stored.toStdString(), replaced);
    }

    void aFifoInTheLogsPlaceIsPassedOver() {
        QCOMPARE(mkfifo(ErrorLogPath().c_str(), 0644), 0);
        FaultyObject faulty;
        faulty.message = "lost";
        QCoreApplication::postEvent(&faulty, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        QCOMPARE(test::StateOf(ErrorLogPath()).kind, std::string("fifo"));
    }
};

FQ_GUI_TEST_MAIN_WITH(StartupPosixTest, fq::FennquillApplication)
#include "StartupPosixTest.moc"
