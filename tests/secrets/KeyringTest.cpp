// The passwords in a real secret store on the test's own session bus.
#include <QObject>
#include <QTest>

#include <memory>

#include "GuiTestMain.h"
#include "KeychainPasswordStore.h"
#include "PasswordWaiting.h"
#include "PrivateSessionBus_posix.h"
#include "SecretStoreDaemon_posix.h"
#include "TempFolder.h"

namespace fq {
namespace {

using Kind = PasswordOutcome::Kind;

// Each slot gets its store through the daemon and bus made in initTestCase, so the store calls
// here reach a keyring that lives only in the test's temporary folder.
class KeyringTest : public QObject {
    Q_OBJECT

private slots:
    // The folder comes first because the bus and the daemon both keep their files in it, and the
    // daemon comes after the bus so that it registers on the bus this program uses as its session
    // bus.
    void initTestCase() {
        folder_ = std::make_unique<test::TempFolder>();
        bus_ = std::make_unique<test::PrivateSessionBus>(folder_->Path(), test::PrivateSessionBus::Reach::AsSessionBus);
        keyring_ = std::make_unique<test::SecretStoreDaemon>(folder_->Path());
    }
    // The teardown runs in the reverse of setup: the keyring stops while its bus is still there,
    // and the folder holding both goes last.
    void cleanupTestCase() {
        keyring_.reset();
        bus_.reset();
        folder_.reset();
    }

    // The password carries a non-ASCII character, so reading it back equal shows the text survives
    // the store unchanged.
    void writtenPasswordIsReadBackAndRemoved() {
        KeychainPasswordStore store;
        const QString account = QStringLiteral("anna@https://dav.example/");
        QCOMPARE(test::AnswerOf([&](PasswordDone done) { store.Write(account, "s3cret ü", done); }).kind, Kind::Stored);

        const auto read = test::AnswerOf([&](PasswordDone done) { store.Read(account, done); });
        QCOMPARE(read.kind, Kind::Found);
        QCOMPARE(read.password, QStringLiteral("s3cret ü"));

        // A successful removal is also answered with Kind::Stored; the read after it must then
        // find nothing.
        QCOMPARE(test::AnswerOf([&](PasswordDone done) { store.Remove(account, done); }).kind, Kind::Stored);
        QCOMPARE(test::AnswerOf([&](PasswordDone done) { store.Read(account, done); }).kind, Kind::NotFound);
    }

    // Two accounts under one service must not overwrite each other, and a store built with another
    // service name must not see an account that was written under ours.
    void accountsAndServicesAreKeptApart() {
        KeychainPasswordStore ours;
        KeychainPasswordStore another(QStringLiteral("Another program"));
        // These two writes are not checked here; the reads below would fail if they had not been
        // stored.
        test::AnswerOf([&](PasswordDone done) { ours.Write("bob@https://a/", "one", done); });
        test::AnswerOf([&](PasswordDone done) { ours.Write("bob@https://b/", "two", done); });

        QCOMPARE(test::AnswerOf([&](PasswordDone done) { ours.Read("bob@https://b/", done); }).password,
                 QStringLiteral("two"));
        QCOMPARE(test::AnswerOf([&](PasswordDone done) { another.Read("bob@https://a/", done); }).kind, Kind::NotFound);
    }

    // A password asked for once goes into the store: the next run (a new
    // SyncPasswords) finds it there without asking.
    void askedPasswordIsKeptForTheNextRun() {
        KeychainPasswordStore store;
        const QString account = QStringLiteral("carl@https://dav.example/");
        test::ScriptedUser user{QStringLiteral("typed")};
        {
            SyncPasswords firstRun(store, user.Question());
            const auto obtained = test::Obtained(firstRun, account);
            QCOMPARE(obtained.password, std::optional<QString>(QStringLiteral("typed")));
            // An empty storeProblem means the typed password was also written to the store.
            QVERIFY(obtained.storeProblem.isEmpty());
        }
        SyncPasswords nextRun(store, user.Question());
        QCOMPARE(test::Obtained(nextRun, account).password, std::optional<QString>(QStringLiteral("typed")));
        // A count of 1 shows that nextRun found the password without asking the user.
        QCOMPARE(user.asked, 1);
    }

    void userWhoGivesNoPasswordLeavesNothingStored() {
        KeychainPasswordStore store;
        const QString account = QStringLiteral("dora@https://dav.example/");
        // This user has no answer set, so every question is answered with no password.
        test::ScriptedUser user;
        SyncPasswords passwords(store, user.Question());
        QVERIFY(!test::Obtained(passwords, account).password);
        QCOMPARE(test::AnswerOf([&](PasswordDone done) { store.Read(account, done); }).kind, Kind::NotFound);
    }

    // After the server refused it, the password is gone from the store and
    // the user is asked again.
    void forgottenPasswordIsAskedAgain() {
        KeychainPasswordStore store;
        const QString account = QStringLiteral("emil@https://dav.example/");
        test::ScriptedUser user{QStringLiteral("wrong")};
        SyncPasswords passwords(store, user.Question());
        // The first Obtain asks the user once and stores "wrong".
        test::Obtained(passwords, account);
        QCOMPARE(test::AnswerOf([&](PasswordDone done) { passwords.Forget(account, done); }).kind, Kind::Stored);

        // The question reads answer each time it is asked, so changing it here takes effect for
        // the next question.
        user.answer = QStringLiteral("right");
        QCOMPARE(test::Obtained(passwords, account).password, std::optional<QString>(QStringLiteral("right")));
        // The second question happens only because Forget removed the password from both the store
        // and memory.
        QCOMPARE(user.asked, 2);
        QCOMPARE(test::AnswerOf([&](PasswordDone done) { store.Read(account, done); }).password, QStringLiteral("right"));
    }

private:
    // The fields are reset in cleanupTestCase in the reverse of their creation order.
    std::unique_ptr<test::TempFolder> folder_;
    std::unique_ptr<test::PrivateSessionBus> bus_;
    std::unique_ptr<test::SecretStoreDaemon> keyring_;
};

}  // namespace
}  // namespace fq

// The test runs under a QCoreApplication, whose events QTest::qWaitFor processes while a store's
// answer is awaited.
FQ_GUI_TEST_MAIN_WITH(fq::KeyringTest, QCoreApplication)
#include "KeyringTest.moc"
