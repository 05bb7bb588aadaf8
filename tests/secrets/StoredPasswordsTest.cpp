// The passwords in the desktop's real secret store, of the test's own.
#include <QObject>
#include <QTest>

#include <memory>

#include "GuiTestMain.h"
#include "SystemPasswordStore.h"
#include "PasswordWaiting.h"
#include "SecretStoreScope.h"
#include "TestEnvironment.h"

namespace fq {
namespace {

using Kind = PasswordOutcome::Kind;

// Where a store may outlast the program (Windows keeps the credentials in
// the wine prefix), each run keeps its entries under a service of its own.
QString ServiceOfThisRun() {
    // The service name ends with the last component of the test root folder, so runs with
    // differently named roots keep apart entries that may outlast them.
    return QStringLiteral("Fennquill tests ") + QString::fromStdString(test::TestRoot().filename().string());
}

// This is every account the tests below write under this run's service, and cleanupTestCase
// removes exactly these, so a test that writes a new account must add it here.
const QStringList kAccounts = {"anna@https://dav.example/", "bob@https://a/", "bob@https://b/",
                               "carl@https://dav.example/", "dora@https://dav.example/", "emil@https://dav.example/"};

class StoredPasswordsTest : public QObject {
    Q_OBJECT

private slots:
    // The scope is started once, before the first test, and every test below shares it.
    void initTestCase() { store_ = std::make_unique<test::SecretStoreScope>(); }
    // The entries are removed while the scope still runs, because on Linux the keyring stops with
    // it. The answers to Remove are not checked, so accounts that a test already removed or never
    // wrote do not fail the cleanup.
    void cleanupTestCase() {
        SystemPasswordStore store(ServiceOfThisRun());
        for (const QString& account : kAccounts) test::AnswerOf([&](PasswordDone done) { store.Remove(account, done); });
        store_.reset();
    }

    // A value with a non-ASCII character must read back equal, and after a removal, reported as
    // Kind::Stored, a read must come back NotFound.
    void writtenPasswordIsReadBackAndRemoved() {
        SystemPasswordStore store(ServiceOfThisRun());
        const QString account = QStringLiteral("anna@https://dav.example/");
        QCOMPARE(test::AnswerOf([&](PasswordDone done) { store.Write(account, "s3cret ü", done); }).kind, Kind::Stored);

        const auto read = test::AnswerOf([&](PasswordDone done) { store.Read(account, done); });
        QCOMPARE(read.kind, Kind::Found);
        QCOMPARE(read.password, QStringLiteral("s3cret ü"));

        QCOMPARE(test::AnswerOf([&](PasswordDone done) { store.Remove(account, done); }).kind, Kind::Stored);
        QCOMPARE(test::AnswerOf([&](PasswordDone done) { store.Read(account, done); }).kind, Kind::NotFound);
    }

    void accountsAndServicesAreKeptApart() {
        SystemPasswordStore ours(ServiceOfThisRun());
        // Nothing is ever written under this service, so it needs no cleanup; its read must come
        // back NotFound even though ours holds the same account.
        SystemPasswordStore another(QStringLiteral("Another program"));
        test::AnswerOf([&](PasswordDone done) { ours.Write("bob@https://a/", "one", done); });
        test::AnswerOf([&](PasswordDone done) { ours.Write("bob@https://b/", "two", done); });

        QCOMPARE(test::AnswerOf([&](PasswordDone done) { ours.Read("bob@https://b/", done); }).password,
                 QStringLiteral("two"));
        QCOMPARE(test::AnswerOf([&](PasswordDone done) { another.Read("bob@https://a/", done); }).kind, Kind::NotFound);
    }

    // A password asked for once goes into the store: the next run (a new
    // SyncPasswords) finds it there without asking.
    void askedPasswordIsKeptForTheNextRun() {
        SystemPasswordStore store(ServiceOfThisRun());
        const QString account = QStringLiteral("carl@https://dav.example/");
        test::ScriptedUser user{QStringLiteral("typed")};
        {
            SyncPasswords firstRun(store, user.Question());
            const auto obtained = test::Obtained(firstRun, account);
            QCOMPARE(obtained.password, std::optional<QString>(QStringLiteral("typed")));
            QVERIFY(obtained.storeProblem.isEmpty());
        }
        SyncPasswords nextRun(store, user.Question());
        QCOMPARE(test::Obtained(nextRun, account).password, std::optional<QString>(QStringLiteral("typed")));
        // Exactly one question across both runs shows that nextRun read the stored password.
        QCOMPARE(user.asked, 1);
    }

    void userWhoGivesNoPasswordLeavesNothingStored() {
        SystemPasswordStore store(ServiceOfThisRun());
        const QString account = QStringLiteral("dora@https://dav.example/");
        test::ScriptedUser user;
        SyncPasswords passwords(store, user.Question());
        // A user without an answer gets no password, and the store read below shows that nothing
        // was written on their behalf.
        QVERIFY(!test::Obtained(passwords, account).password);
        QCOMPARE(test::AnswerOf([&](PasswordDone done) { store.Read(account, done); }).kind, Kind::NotFound);
    }

    // After the server refused it, the password is gone from the store and
    // the user is asked again.
    void forgottenPasswordIsAskedAgain() {
        SystemPasswordStore store(ServiceOfThisRun());
        const QString account = QStringLiteral("emil@https://dav.example/");
        test::ScriptedUser user{QStringLiteral("wrong")};
        SyncPasswords passwords(store, user.Question());
        // The first Obtain stores "wrong" after one question.
        test::Obtained(passwords, account);
        QCOMPARE(test::AnswerOf([&](PasswordDone done) { passwords.Forget(account, done); }).kind, Kind::Stored);

        // This takes effect because the question reads answer at each call.
        user.answer = QStringLiteral("right");
        QCOMPARE(test::Obtained(passwords, account).password, std::optional<QString>(QStringLiteral("right")));
        // Forget cleared both the store and memory, so the user is asked a second time.
        QCOMPARE(user.asked, 2);
        // The password given on the second ask replaced the forgotten one in the store.
        QCOMPARE(test::AnswerOf([&](PasswordDone done) { store.Read(account, done); }).password, QStringLiteral("right"));
    }

private:
    // The scope is reset in cleanupTestCase, only after the entries are removed.
    std::unique_ptr<test::SecretStoreScope> store_;
};

}  // namespace
}  // namespace fq

// QTest::qWaitFor processes the events of this QCoreApplication while each store call is awaited.
FQ_GUI_TEST_MAIN_WITH(fq::StoredPasswordsTest, QCoreApplication)
#include "StoredPasswordsTest.moc"
