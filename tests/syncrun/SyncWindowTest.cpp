// The main window's sync against a real calendar server and secret store of
// the test's own: the dialog's settings and password, "Sync now", the sync
// after a save, and a server that fails.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "AutoSync.h"
#include "DavClient.h"
#include "ErrorLog.h"
#include "GuiTestMain.h"
#include "ProjectTreeModel.h"
#include "RecordingDialogs.h"
#include "RecordingFolderMarker.h"
#include "SyncDialog.h"
#include "SyncFixture.h"
#include "SyncState.h"
#include "SystemPasswordStore.h"
#include "TestEnvironment.h"
#include "uMain.h"

namespace fq::test {
namespace {

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Contains(const std::string& haystack, const QString& needle) {
    return haystack.find(needle.toStdString()) != std::string::npos;
}

QStringList Texts(const QListWidget& list) {
    QStringList texts;
    for (int row = 0; row < list.count(); ++row) texts << list.item(row)->text();
    return texts;
}

}  // namespace

class SyncWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SecretStoreScope> store_;
    std::unique_ptr<SyncWorld> world_;
    SystemPasswordStore passwords_;
    RecordingFolderMarker marker_;
    RecordingDialogs dialogs_;

    std::unique_ptr<TfrmMain> OpenWindow() {
        return std::make_unique<TfrmMain>(QStringList(), WindowServices{marker_, dialogs_, &passwords_});
    }

    // The dialog answered as a user fills it: settings, the project ticked,
    // "Sync Now" as many times as said, each after the last sync ended.
    void FillAndSyncNow(const std::string& server, const QString& password, int clicks = 1) {
        dialogs_.onModal = [server, password, clicks](QDialog& dialog) {
            auto& sync = dynamic_cast<TfrmSync&>(dialog);
            sync.edtServer->setText(QString::fromStdString(server));
            sync.edtUser->setText(RadicaleServer::kUser);
            sync.edtPassword->setText(password);
            for (int row = 0; row < sync.lstProjects->count(); ++row) sync.lstProjects->item(row)->setCheckState(Qt::Checked);
            for (int click = 0; click < clicks; ++click) {
                sync.btnSyncNow->click();
                if (!QTest::qWaitFor([&] { return sync.btnSyncNow->isEnabled(); }, kStorePatience))
                    sync.lblResult->setText(QStringLiteral("never ended"));
            }
            return int(QDialog::Rejected);
        };
    }

    static bool SyncEnded(const TfrmMain& window) {
        return QTest::qWaitFor([&] { return !window.lblSync->text().isEmpty(); }, kStorePatience);
    }

private slots:
    void initTestCase() { store_ = std::make_unique<SecretStoreScope>(); }

    void init() {
        world_ = std::make_unique<SyncWorld>(true);
        std::filesystem::remove(ProjectFilePath());
        std::filesystem::remove(sync::SyncStateFileOf(ProjectFilePath()));
        std::filesystem::remove(ErrorLogPath());
        marker_.calls.clear();
        dialogs_.calls.clear();
    }

    // The settings go to the state file, the password to the secret store
    // and nowhere else; the server's task comes into the tree and its
    // folder, which exists here, is marked.
    void syncNowFromTheDialog() {
        auto window = OpenWindow();
        AddProjectNamed(*window, "Local");
        FillAndSyncNow(ServerUrl(world_->server), RadicaleServer::kPassword);
        window->Actions.actSync->trigger();

        QVERIFY2(window->lblSync->text().startsWith(QStringLiteral("Synced ")), qPrintable(window->lblSync->text()));
        const auto state = sync::LoadSyncState(sync::SyncStateFileOf(ProjectFilePath()));
        QVERIFY(state.Ok());
        QCOMPARE(state.Value().server, ServerUrl(world_->server));
        QCOMPARE(state.Value().user, std::string(RadicaleServer::kUser));
        QCOMPARE(state.Value().lists.size(), std::size_t{2});  // the local project's, made now, and the server's
        QCOMPARE(StoredPassword(StoreAccountOf(world_->server)), QString::fromLatin1(RadicaleServer::kPassword));
        QVERIFY(!Contains(FileBytes(sync::SyncStateFileOf(ProjectFilePath())), RadicaleServer::kPassword));
        QVERIFY(!Contains(FileBytes(ProjectFilePath()), RadicaleServer::kPassword));

        QVERIFY(window->TreeModel->IsInTree(kServerTask));
        QVERIFY(Contains(FileBytes(ProjectFilePath()), QStringLiteral("From the server")));
        QVERIFY(std::find(marker_.calls.begin(), marker_.calls.end(),
                          SetIconCall(world_->TaskFolder().string(), kServerTask, 3, 5)) != marker_.calls.end());
    }

    // A server typed otherwise than a sync writes it back (the scheme and the
    // host in capitals) is kept as the sync writes it: the password is found
    // again at the next sync.
    void aServerTypedInCapitalsFindsItsPasswordAgain() {
        auto window = OpenWindow();
        const std::string typed = "HTTP://127.0.0.1:" + ServerUrl(world_->server).substr(std::string("http://127.0.0.1:").size());
        FillAndSyncNow(typed, RadicaleServer::kPassword);
        window->Actions.actSync->trigger();
        QVERIFY2(window->lblSync->text().startsWith(QStringLiteral("Synced ")), qPrintable(window->lblSync->text()));
        QCOMPARE(sync::LoadSyncState(sync::SyncStateFileOf(ProjectFilePath())).Value().server, ServerUrl(world_->server));

        window->lblSync->clear();
        window->AutomaticSync()->Request();
        QVERIFY(SyncEnded(*window));
        QVERIFY2(window->lblSync->text().startsWith(QStringLiteral("Synced ")), qPrintable(window->lblSync->text()));
    }

    // The dialog's second "Sync Now" starts from what the first sync left:
    // no list is made twice and the server's list comes in once.
    void aSecondSyncFromTheSameDialog() {
        auto window = OpenWindow();
        AddProjectNamed(*window, "Local");
        FillAndSyncNow(ServerUrl(world_->server), RadicaleServer::kPassword, 2);
        window->Actions.actSync->trigger();

        QVERIFY2(window->lblSync->text().startsWith(QStringLiteral("Synced ")), qPrintable(window->lblSync->text()));
        const auto state = sync::LoadSyncState(sync::SyncStateFileOf(ProjectFilePath()));
        QVERIFY(state.Ok());
        QCOMPARE(state.Value().lists.size(), std::size_t{2});
        TSFProjectManager saved;
        saved.FileName = ProjectFilePath();
        saved.Load();
        QCOMPARE(saved.Projects.Count(), 2);
    }

    // A save is followed by a sync once the quiet interval has passed.
    void aSaveStartsASync() {
        WriteSettings(ServerUrl(world_->server), RadicaleServer::kUser);
        StorePassword(StoreAccountOf(world_->server), RadicaleServer::kPassword);
        auto window = OpenWindow();
        QVERIFY(window->AutomaticSync() != nullptr);
        window->AutomaticSync()->SetAfterSaveInterval(std::chrono::milliseconds(0));
        QVERIFY(window->lblSync->text().isEmpty());

        AddProjectNamed(*window, "Saved");
        QVERIFY(SyncEnded(*window));
        QVERIFY2(window->lblSync->text().startsWith(QStringLiteral("Synced ")), qPrintable(window->lblSync->text()));
        QVERIFY(window->TreeModel->IsInTree(kServerTask));
    }

    // A server that cannot be reached: the plan's bytes stay, the status
    // bar and the log say why.
    void aFailingServerLeavesThePlan() {
        WriteSettings("http://127.0.0.1:1/", RadicaleServer::kUser);
        StorePassword(QString::fromLatin1(RadicaleServer::kUser) + "@http://127.0.0.1:1/", "whatever");
        auto window = OpenWindow();
        AddProjectNamed(*window, "Untouched");
        const std::string before = FileBytes(ProjectFilePath());

        window->AutomaticSync()->Request();
        QVERIFY(SyncEnded(*window));
        QVERIFY2(window->lblSync->text().startsWith(QStringLiteral("Sync failed: ")), qPrintable(window->lblSync->text()));
        QCOMPARE(FileBytes(ProjectFilePath()), before);
        QVERIFY(Contains(FileBytes(ErrorLogPath()), window->lblSync->text()));
    }

    // A sync that left a to-do it could not read says so in the status bar,
    // and the log holds the reason.
    void aToDoLeftBehindIsToldInTheStatusBar() {
        WriteSettings(ServerUrl(world_->server), RadicaleServer::kUser);
        StorePassword(StoreAccountOf(world_->server), RadicaleServer::kPassword);
        DavClient client(QString::fromStdString(world_->server.BaseUrl()), RadicaleServer::kUser, RadicaleServer::kPassword);
        const QByteArray unreadable = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VTODO\r\n"
                                      "UID:C0000000000000000000000000000009\r\nDTSTAMP:20260101T000000Z\r\n"
                                      "SUMMARY:Out of range\r\nPRIORITY:12\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
        const QString path =
            QString::fromStdString(world_->server.HomePath()) + kServerProject + QStringLiteral("/unreadable.ics");
        const int put = client.Send("PUT", path, unreadable, {{"Content-Type", "text/calendar"}}).status;
        QVERIFY2(put == 201, qPrintable(QString::number(put)));
        auto window = OpenWindow();

        window->AutomaticSync()->Request();
        QVERIFY(SyncEnded(*window));
        const QString line = window->lblSync->text();
        QVERIFY2(line.startsWith(QStringLiteral("Synced ")) && line.contains(QStringLiteral("1 left for the next sync: ")) &&
                     line.contains(QStringLiteral("unreadable.ics")),
                 qPrintable(line));
        QVERIFY(window->TreeModel->IsInTree(kServerTask));
        QVERIFY(Contains(FileBytes(ErrorLogPath()), QStringLiteral("unreadable.ics")));
    }

    // A list another user shares, added by its address: an address that is
    // none is refused and stores nothing; one that is goes to the state at
    // once and shows among the task lists as added, after the lists the
    // server finds, and again when the dialog opens next.
    void aSharedListAddedByItsAddress() {
        auto window = OpenWindow();
        const std::string shared = ServerUrl(world_->server) + "other/shared/";
        const QString sharedShown = QStringLiteral("(shared, added) ") + QString::fromStdString(shared);
        const QString serverList = QStringLiteral("Shared — ") + QString::fromStdString(ServerUrl(world_->server)) +
                                   QString::fromStdString(world_->server.HomePath().substr(1)) + kServerProject +
                                   QLatin1Char('/');
        QString refusal;
        bool storedOnRefusal = true;
        QStringList afterAdding;
        bool editCleared = false;
        QStringList afterFinding;
        dialogs_.onModal = [&](QDialog& dialog) {
            auto& sync = dynamic_cast<TfrmSync&>(dialog);
            sync.edtSharedList->setText(QStringLiteral("user@host:shared"));
            sync.btnAddList->click();
            refusal = sync.lblResult->text();
            storedOnRefusal = std::filesystem::exists(sync::SyncStateFileOf(ProjectFilePath()));
            sync.edtSharedList->setText(QString::fromStdString(shared));
            sync.btnAddList->click();
            afterAdding = Texts(*sync.lstLists);
            editCleared = sync.edtSharedList->text().isEmpty();
            sync.edtServer->setText(QString::fromStdString(ServerUrl(world_->server)));
            sync.edtUser->setText(RadicaleServer::kUser);
            sync.edtPassword->setText(RadicaleServer::kPassword);
            sync.btnFindLists->click();
            if (!QTest::qWaitFor([&] { return sync.btnFindLists->isEnabled(); }, kStorePatience))
                sync.lblResult->setText(QStringLiteral("never found"));
            afterFinding = Texts(*sync.lstLists);
            return int(QDialog::Rejected);
        };
        window->Actions.actSync->trigger();

        QVERIFY2(refusal.contains(QStringLiteral("shared list's address")), qPrintable(refusal));
        QVERIFY(!storedOnRefusal);
        QCOMPARE(afterAdding, QStringList{sharedShown});
        QVERIFY(editCleared);
        QCOMPARE(afterFinding, (QStringList{serverList, sharedShown}));
        const auto state = sync::LoadSyncState(sync::SyncStateFileOf(ProjectFilePath()));
        QVERIFY(state.Ok());
        QCOMPARE(state.Value().addedLists, std::vector<std::string>{shared});

        QStringList onOpening;
        dialogs_.onModal = [&](QDialog& dialog) {
            onOpening = Texts(*dynamic_cast<TfrmSync&>(dialog).lstLists);
            return int(QDialog::Rejected);
        };
        window->Actions.actSync->trigger();
        QCOMPARE(onOpening, QStringList{sharedShown});
    }

    // The dialog without an address syncs nothing and says what is missing.
    void theDialogAsksForTheServer() {
        auto window = OpenWindow();
        QString said;
        dialogs_.onModal = [&said](QDialog& dialog) {
            auto& sync = dynamic_cast<TfrmSync&>(dialog);
            sync.btnSyncNow->click();
            said = sync.lblResult->text();
            return int(QDialog::Rejected);
        };
        window->Actions.actSync->trigger();
        QVERIFY(said.contains(QStringLiteral("server")));
        QVERIFY(!std::filesystem::exists(sync::SyncStateFileOf(ProjectFilePath())));
    }

private:
    void AddProjectNamed(TfrmMain& window, const QString& name) {
        dialogs_.inputAccepted = true;
        dialogs_.inputText = name;
        window.Actions.actNewProject->trigger();
    }
};

}  // namespace fq::test

FQ_GUI_TEST_MAIN(fq::test::SyncWindowTest)
#include "SyncWindowTest.moc"
