// When the window syncs by itself: after a burst of saves once, every few
// minutes, and never two at once.
#include <QTest>

#include <chrono>
#include <memory>

#include "AutoSync.h"
#include "GuiTestMain.h"

namespace fq::test {

// Zero-interval timers due now fire.
void LetTimersFire() {
    for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
}

class AutoSyncTest : public QObject {
    Q_OBJECT

    int started_ = 0;
    bool setUp_ = true;

    std::unique_ptr<AutoSync> Make() {
        return std::make_unique<AutoSync>([this] { ++started_; }, [this] { return setUp_; });
    }

private slots:
    void init() {
        started_ = 0;
        setUp_ = true;
    }

    // Asked for again and again while one runs: one more, once it ended.
    void requestsWhileOneRunsMakeOneMore() {
        const std::unique_ptr<AutoSync> sync = Make();
        sync->Request();
        QCOMPARE(started_, 1);
        for (int i = 0; i < 3; ++i) sync->Request();
        QCOMPARE(started_, 1);
        sync->Finished();
        QVERIFY(QTest::qWaitFor([&] { return started_ == 2; }));
        QVERIFY(sync->Running());
        sync->Finished();
        LetTimersFire();
        QCOMPARE(started_, 2);
        QVERIFY(!sync->Running());
    }

    // Saves in a burst make one sync, after the quiet interval.
    void aBurstOfSavesMakesOneSync() {
        const std::unique_ptr<AutoSync> sync = Make();
        sync->SetAfterSaveInterval(std::chrono::milliseconds(0));
        for (int i = 0; i < 5; ++i) sync->Saved();
        QVERIFY(QTest::qWaitFor([&] { return started_ == 1; }));
        LetTimersFire();
        QCOMPARE(started_, 1);
    }

    // Without a server chosen nothing starts, whatever asks.
    void withoutSettingsNothingStarts() {
        setUp_ = false;
        const std::unique_ptr<AutoSync> sync = Make();
        sync->SetAfterSaveInterval(std::chrono::milliseconds(0));
        sync->Saved();
        sync->Request();
        sync->PeriodicTimer().start(0);
        LetTimersFire();
        QCOMPARE(started_, 0);
        QVERIFY(!sync->AfterSaveTimer().isActive());
    }

    // The periodic timer runs from the start and asks as Request does.
    void thePeriodicTimerAsksForASync() {
        const std::unique_ptr<AutoSync> sync = Make();
        QVERIFY(sync->PeriodicTimer().isActive());
        QCOMPARE(std::chrono::milliseconds(sync->PeriodicTimer().interval()), AutoSync::kEvery);
        sync->PeriodicTimer().start(0);
        QVERIFY(QTest::qWaitFor([&] { return started_ == 1; }));
        LetTimersFire();
        QCOMPARE(started_, 1);  // the periodic asks while it runs wait for its end
        sync->Finished();
        QVERIFY(QTest::qWaitFor([&] { return started_ == 2; }));
    }
};

}  // namespace fq::test

FQ_GUI_TEST_MAIN_WITH(fq::test::AutoSyncTest, QCoreApplication)
#include "AutoSyncTest.moc"
