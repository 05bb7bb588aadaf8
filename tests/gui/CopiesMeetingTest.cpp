// What the running copies of the program meet through: the hand-over of a
// task from a copy the file manager started to the copy whose window is
// open, and the watch on the plan file that tells a window another copy
// saved. Hand-overs come from a thread of their own, as from a second copy,
// while this thread's event loop answers them.
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "GuiTestMain.h"
#include "PlanFileWatcher.h"
#include "TaskHandoff.h"
#include "TempFolder.h"

namespace fq {
namespace {

// Only a guard against a hand-over that hangs: a healthy one answers at once.
constexpr int kHangGuardMs = 60000;

// Hands the task over from another thread and waits here, answering, for the outcome.
bool HandOverFromAnotherThread(const std::string& taskId) {
    std::future<bool> handOver = std::async(std::launch::async, [taskId] { return HandTaskToRunningCopy(taskId); });
    const bool ended = QTest::qWaitFor(
        [&handOver] { return handOver.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, kHangGuardMs);
    return ended && handOver.get();
}

// A server that knows the task "T1" and notes every task it takes.
struct KnowingServer {
    KnowingServer()
        : server([this](const std::string& id) {
              if (id != "T1") return false;
              taken.push_back(id);
              return true;
          }) {}

    std::vector<std::string> taken;
    TaskHandoffServer server;
};

void Replace(const std::filesystem::path& file, const std::string& contents) {
    const std::filesystem::path temporary = file.string() + ".new";
    std::ofstream(temporary) << contents;
    std::filesystem::rename(temporary, file);
}

}  // namespace

class CopiesMeetingTest : public QObject {
    Q_OBJECT

private slots:
    void aKnownTaskIsTakenAndAnUnknownOneRefused() {
        KnowingServer window;
        QVERIFY(window.server.Listen());
        QVERIFY(HandOverFromAnotherThread("T1"));
        QVERIFY(!HandOverFromAnotherThread("T2"));
        QCOMPARE(window.taken, std::vector<std::string>{"T1"});
    }

    void withoutAListeningCopyNothingIsHandedOver() { QVERIFY(!HandOverFromAnotherThread("T1")); }

    // A second window of the same plan leaves the hand-over to the first.
    void aSecondServerDoesNotListenBesideTheFirst() {
        KnowingServer first;
        KnowingServer second;
        QVERIFY(first.server.Listen());
        QVERIFY(!second.server.Listen());
        QVERIFY(HandOverFromAnotherThread("T1"));
        QCOMPARE(first.taken.size(), std::size_t{1});
        QVERIFY(second.taken.empty());
    }

    // The place of a copy that has gone is taken by the next one.
    void theNextCopyListensWhereOneEnded() {
        auto gone = std::make_unique<KnowingServer>();
        QVERIFY(gone->server.Listen());
        gone.reset();
        QVERIFY(!HandOverFromAnotherThread("T1"));
        KnowingServer next;
        QVERIFY(next.server.Listen());
        QVERIFY(HandOverFromAnotherThread("T1"));
    }

    // A save writes a new file and renames it over the plan, which a watch on
    // the file itself would lose after the first save.
    void eachSaveOfAnotherCopyIsTold() {
        const test::TempFolder folder;
        const std::filesystem::path plan = folder / "Fennquill.xml";
        std::ofstream(plan) << "<Projects/>";
        int told = 0;
        PlanFileWatcher watcher(plan.string(), [&told] { ++told; });

        Replace(plan, "<Projects><Project/></Projects>");
        QTRY_VERIFY_WITH_TIMEOUT(told > 0, kHangGuardMs);
        const int afterFirst = told;
        Replace(plan, "<Projects/>");
        QTRY_VERIFY_WITH_TIMEOUT(told > afterFirst, kHangGuardMs);
    }
};

}  // namespace fq

FQ_GUI_TEST_MAIN(fq::CopiesMeetingTest)
#include "CopiesMeetingTest.moc"
