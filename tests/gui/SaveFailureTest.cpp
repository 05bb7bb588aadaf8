// Saves that fail: told in the log, in the main window's status bar and
// title until a save succeeds, asked about when the window closes, and said
// in a box when only the task's dialog was shown. A folder in the plan's
// place makes every save fail, whoever runs the test.
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <memory>

#include "ErrorLog.h"
#include "GuiTestMain.h"
#include "PlanBuilder.h"
#include "RecordingDialogs.h"
#include "ShellLibraryMarker.h"
#include "StartupHelpers.h"
#include "TempFolder.h"
#include "fileattributes.h"
#include "folders.h"
#include "uMain.h"
#include "uTask.h"

using namespace fq;
using namespace fq::test;

namespace {

const QString kNotSaved = QStringLiteral("The plan could not be saved: ");

void BlockThePlansPlace() {
    std::filesystem::remove(ProjectFilePath());
    std::filesystem::create_directories(ProjectFilePath());
}

void FreeThePlansPlace() { std::filesystem::remove_all(ProjectFilePath()); }

// A line that tells of a failed save and names the plan's file.
bool TellsOfAFailedSave(const QString& line) {
    return line.startsWith(kNotSaved) && line.contains(QString::fromStdString(ProjectFilePath()));
}

}  // namespace

class SaveFailureTest : public QObject {
    Q_OBJECT

    ShellLibraryMarker marker;
    test::RecordingDialogs dialogs;
    std::unique_ptr<TfrmMain> window;

    TSFTask& Layout() { return window->Manager().Projects.Items(0).Tasks.Items(0); }

    // The change each row makes, saved as the window saves it.
    void MakeChange(const QString& change, int round) {
        if (change == QLatin1String("Add New Project")) {
            dialogs.inputText = QStringLiteral("Project %1").arg(round);
            window->Actions.actNewProject->trigger();
        } else {
            window->SelectInTree(QString::fromLatin1(kTask));
            dialogs.onModal = [round](QDialog& dialog) {
                const int accepted = SetProgressSevenAndAccept(dialog);
                dynamic_cast<TfrmTask&>(dialog).edtName->setText(QStringLiteral("Layout %1").arg(round));
                return accepted;
            };
            window->Actions.actEdit->trigger();
        }
    }

    QString Title() const { return window->windowTitle(); }
    QString StatusText() const { return window->lblSaveFailure->text(); }
    QStringList Asked() { return dialogs.calls.filter(QStringLiteral("Confirm(")); }

private slots:
    void init() {
        dialogs.calls.clear();
        dialogs.confirmAnswer = true;
        dialogs.onModal = [](QDialog&) { return int(QDialog::Rejected); };
        FreeThePlansPlace();
        std::filesystem::remove(ErrorLogPath());
        WritePlan();
        window = std::make_unique<TfrmMain>(QStringList(), WindowServices{marker, dialogs});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup() {
        window.reset();
        FreeThePlansPlace();
    }

    void aFailedSaveIsLoggedAndShownUntilASaveSucceeds_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("a command's save") << "Add New Project";
        QTest::newRow("the task dialog's save") << "Edit Task Properties";
    }

    // The change stays in memory and no command asks: the status bar says
    // why the plan on disk is behind, and the title marks it.
    void aFailedSaveIsLoggedAndShownUntilASaveSucceeds() {
        QFETCH(QString, change);
        QCOMPARE(Title(), QStringLiteral("Fennquill"));
        BlockThePlansPlace();
        MakeChange(change, 1);
        const QStringList log = LogLines();
        QCOMPARE(log.size(), 1);
        QVERIFY2(TellsOfAFailedSave(log[0]), qPrintable(log[0]));
        QCOMPARE(StatusText(), log[0]);
        QCOMPARE(Title(), QStringLiteral("Fennquill *"));
        QVERIFY(Asked().isEmpty());
        QVERIFY(dialogs.calls.filter(QStringLiteral("ShowMessage(")).isEmpty());

        FreeThePlansPlace();
        MakeChange(change, 2);
        QCOMPARE(LogLines(), log);
        QCOMPARE(StatusText(), QString());
        QCOMPARE(Title(), QStringLiteral("Fennquill"));
        const TSFProjectManager saved = LoadedPlan(ProjectFilePath());
        if (change == QLatin1String("Add New Project")) {
            QCOMPARE(saved.Projects.Count(), 3);
            QCOMPARE(saved.Projects.Items(2).ProjectName, std::string("Project 2"));
        } else {
            QCOMPARE(saved.Projects.Items(0).Tasks.Items(0).TaskName, std::string("Layout 2"));
        }
    }

    // A folder of the task that cannot be marked is logged although the
    // dialog's save failed as well.
    void theTaskDialogsFailedSaveLosesNoMarkingFailure() {
        const test::TempFolder disk;
        const std::string notes = disk.MakeFolder("Notes");
        QVERIFY(Layout().AddFolder(notes, "Notes", marker).Empty());
        const std::string unwritable = notes + platform::kPathSeparator + "desktop.ini";
        QVERIFY(platform::SetFileAttributesOf(unwritable, platform::kAttributeReadOnly));
        BlockThePlansPlace();
        MakeChange(QStringLiteral("Edit Task Properties"), 1);
        const QStringList log = LogLines();
        QCOMPARE(log.size(), 2);
        QVERIFY2(log[0].startsWith(QString::fromStdString("Unable to write to " + unwritable)), qPrintable(log[0]));
        QVERIFY2(TellsOfAFailedSave(log[1]), qPrintable(log[1]));
        QCOMPARE(Layout().Progress, 7);
    }

    void closing_data() {
        QTest::addColumn<bool>("saveAtCloseFails");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("the save at close fails too, closed anyway") << true << true << true;
        QTest::newRow("the save at close fails too, kept open") << true << false << false;
        QTest::newRow("the save at close succeeds") << false << false << true;
    }

    // After a command's save failed, closing saves once more; only when that
    // fails too is the user asked, with the cause, whether to close.
    void closing() {
        QFETCH(bool, saveAtCloseFails);
        QFETCH(bool, answer);
        QFETCH(bool, closes);
        BlockThePlansPlace();
        MakeChange(QStringLiteral("Add New Project"), 1);
        if (!saveAtCloseFails) FreeThePlansPlace();
        dialogs.confirmAnswer = answer;

        QCOMPARE(window->close(), closes);
        QCOMPARE(window->isVisible(), !closes);
        const QStringList log = LogLines();
        QCOMPARE(log.size(), saveAtCloseFails ? 2 : 1);
        QVERIFY2(TellsOfAFailedSave(log.last()), qPrintable(log.last()));
        if (saveAtCloseFails) {
            QCOMPARE(Asked().size(), 1);
            QVERIFY2(Asked()[0].startsWith("Confirm(Confirm, " + log.last() + "\n\nClose anyway?"), qPrintable(Asked()[0]));
            QCOMPARE(Title(), QStringLiteral("Fennquill *"));
            QCOMPARE(StatusText(), log.last());
        } else {
            QVERIFY(Asked().isEmpty());
            QCOMPARE(Title(), QStringLiteral("Fennquill"));
            QCOMPARE(LoadedPlan(ProjectFilePath()).Projects.Count(), 2);
        }
    }

    void theDialogOnlyMode_data() {
        QTest::addColumn<bool>("saveFails");
        QTest::newRow("a failed save") << true;
        QTest::newRow("a save") << false;
    }

    // Only the task's dialog is shown: a save that fails is said in a box
    // before the program ends.
    void theDialogOnlyMode() {
        QFETCH(bool, saveFails);
        window.reset();
        dialogs.onModal = [saveFails](QDialog& dialog) {
            if (saveFails) BlockThePlansPlace();
            return SetProgressSevenAndAccept(dialog);
        };
        const TfrmMain onlyTheDialog(QStringList{kTask}, {marker, dialogs});
        QVERIFY(onlyTheDialog.EndRequested());
        if (!saveFails) {
            QCOMPARE(dialogs.calls, QStringList{"RunModal(Task Properties)"});
            QCOMPARE(SavedProgress(), 7);
            QVERIFY(!std::filesystem::exists(ErrorLogPath()));
            return;
        }
        const QStringList log = LogLines();
        QCOMPARE(log.size(), 1);
        QVERIFY2(TellsOfAFailedSave(log[0]), qPrintable(log[0]));
        QCOMPARE(dialogs.calls, QStringList({"RunModal(Task Properties)", "ShowMessage(" + log[0] + ")"}));
    }
};

FQ_GUI_TEST_MAIN(SaveFailureTest)
#include "SaveFailureTest.moc"
