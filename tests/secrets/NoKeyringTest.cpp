// The passwords on a desktop whose session bus has no secret store: asked
// once a run, kept in memory only, and the store's silence told.
#include <QObject>
#include <QTest>

#include <memory>

#include "GuiTestMain.h"
#include "SystemPasswordStore.h"
#include "PasswordWaiting.h"
#include "PrivateSessionBus_posix.h"
#include "TempFolder.h"

namespace fq {
namespace {

// Only a bus is started here, and no keyring, so no secret store answers on it.
class NoKeyringTest : public QObject {
    Q_OBJECT

private slots:
    // Unlike the keyring tests, no daemon is started, so the store's name stays unowned on this
    // bus.
    void initTestCase() {
        folder_ = std::make_unique<test::TempFolder>();
        bus_ = std::make_unique<test::PrivateSessionBus>(folder_->Path(), test::PrivateSessionBus::Reach::AsSessionBus);
    }
    void cleanupTestCase() {
        bus_.reset();
        folder_.reset();
    }

    void storeSaysItCannotKeepPasswords() {
        SystemPasswordStore store;
        const auto written = test::AnswerOf([&](PasswordDone done) { store.Write("anna@https://a/", "pw", done); });
        // A store that is absent may be reported either as unreachable or as refusing, so both
        // kinds pass.
        QVERIFY(written.kind == PasswordOutcome::Kind::Unreachable || written.kind == PasswordOutcome::Kind::Refused);
        QVERIFY2(!written.error.isEmpty(), "the store's silence is told");
        // The store's error text goes into the test log.
        qInfo() << "the store said:" << written.error;
        const auto read = test::AnswerOf([&](PasswordDone done) { store.Read("anna@https://a/", done); });
        QVERIFY(read.kind != PasswordOutcome::Kind::Found);
    }

    // A SyncPasswords keeps an answer in memory for its own lifetime only: the second Obtain on
    // the same object does not ask, while a new object has to ask again.
    void passwordIsAskedOnceARun() {
        SystemPasswordStore store;
        test::ScriptedUser user{QStringLiteral("typed")};
        SyncPasswords passwords(store, user.Question());
        const QString account = QStringLiteral("bob@https://dav.example/");

        const auto first = test::Obtained(passwords, account);
        QCOMPARE(first.password, std::optional<QString>(QStringLiteral("typed")));
        // The password is still handed over even though writing it failed; storeProblem carries
        // that failure.
        QVERIFY(!first.storeProblem.isEmpty());
        QCOMPARE(test::Obtained(passwords, account).password, std::optional<QString>(QStringLiteral("typed")));
        QCOMPARE(user.asked, 1);

        SyncPasswords nextRun(store, user.Question());
        test::Obtained(nextRun, account);
        // The count rises to 2 because the store kept nothing from the first run.
        QCOMPARE(user.asked, 2);
    }

private:
    std::unique_ptr<test::TempFolder> folder_;
    std::unique_ptr<test::PrivateSessionBus> bus_;
};

}  // namespace
}  // namespace fq

FQ_GUI_TEST_MAIN_WITH(fq::NoKeyringTest, QCoreApplication)
#include "NoKeyringTest.moc"
