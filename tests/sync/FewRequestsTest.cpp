// A sync asks the server no more than what changed needs: with nothing
// changed, one listing of the calendar home whatever the number of lists;
// with one change, a few requests more for that list alone.
#include <QCoreApplication>
#include <QTest>

#include <memory>

#include "CalendarServerChoice.h"
#include "GuiTestMain.h"
#include "PlanBuilder.h"
#include "PlanSyncScenes.h"

namespace fq::test {
namespace {

constexpr int kLists = 10;

std::string ListProject(int list) { return NumberedId('D', list); }
std::string ListTask(int list, int task) { return NumberedId('E', list * 10 + task); }

// A plan of kLists projects of three tasks each, all synced.
void FillLists(TSFProjectCollection& plan) {
    for (int p = 0; p < kLists; ++p) {
        TSFProject& project = AddProject(plan, ListProject(p), "List " + std::to_string(p));
        for (int t = 0; t < 3; ++t) AddTask(project, ListTask(p, t), "Task " + std::to_string(t), project.ID);
    }
}

std::vector<std::string> EveryList() {
    std::vector<std::string> projects;
    for (int p = 0; p < kLists; ++p) projects.push_back(ListProject(p));
    return projects;
}

}  // namespace

class FewRequestsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CalendarServer> server_;
    std::unique_ptr<SyncSide> side_;

private slots:
    void init() {
        server_ = StartChosenCalendarServer();
        side_ = std::make_unique<SyncSide>(AccountOf(*server_));
        FillLists(side_->plan);
        SYNCED(side_->Sync(At(kStart), EveryList()));
        // The first sync found the home and wrote: the second takes the
        // lists' tokens as they are after it.
        SYNCED(side_->Sync(At(kStart + 1)));
    }
    void cleanup() {
        side_.reset();
        server_.reset();
    }

    void nothingChangedAsksOnce() {
        const auto result = side_->Sync(At(kStart + 10));
        SYNCED(result);
        QCOMPARE(side_->Counts().requests, 1);
        QCOMPARE(side_->Counts().propfinds, 1);
        QVERIFY(result.Value().changes.empty());
    }

    void oneChangeOnTheServerAsksForThatListAlone() {
        EditOnServer(*server_, TodoPath(*server_, ListTask(7, 1), ListProject(7)), "SUMMARY", "Changed elsewhere", kStart + 20);
        const auto result = side_->Sync(At(kStart + 30));
        SYNCED(result);
        QCOMPARE(TaskIn(side_->plan, ListTask(7, 1))->TaskName, std::string("Changed elsewhere"));
        QVERIFY2(side_->Counts().requests <= 5, qPrintable(QString::number(side_->Counts().requests)));
        // And the next sync asks once again.
        SYNCED(side_->Sync(At(kStart + 40)));
        QCOMPARE(side_->Counts().requests, 1);
    }

    void oneChangeInThePlanAsksForThatListAlone() {
        EditableTaskIn(side_->plan, ListTask(3, 2)).TaskName = "Changed in the plan";
        SYNCED(side_->Sync(At(kStart + 30)));
        QCOMPARE(side_->Counts().puts, 1);
        QVERIFY2(side_->Counts().requests <= 5, qPrintable(QString::number(side_->Counts().requests)));
        SYNCED(side_->Sync(At(kStart + 40)));
        QCOMPARE(side_->Counts().requests, 1);
        const QByteArray stored = ClientOf(*server_).Send("GET", TodoPath(*server_, ListTask(3, 2), ListProject(3))).body;
        QVERIFY(stored.contains("SUMMARY:Changed in the plan"));
    }

    // A home the server no longer has, or no longer lets the user list, is
    // found anew.
    void aHomeThatIsGoneIsFoundAgain_data() {
        QTest::addColumn<QString>("kept");
        QTest::newRow("not there") << "moved-away/";
        QTest::newRow("another user's") << "../someone-else/";
    }

    void aHomeThatIsGoneIsFoundAgain() {
        QFETCH(QString, kept);
        const std::vector<std::string> homes = side_->state.homes;
        QCOMPARE(homes.size(), std::size_t{1});
        side_->state.homes = {
            QUrl(QString::fromStdString(server_->BaseUrl() + server_->HomePath())).resolved(QUrl(kept)).toString().toStdString()};
        EditOnServer(*server_, TodoPath(*server_, ListTask(0, 0), ListProject(0)), "SUMMARY", "Changed elsewhere", kStart + 20);
        SYNCED(side_->Sync(At(kStart + 30)));
        QCOMPARE(side_->state.homes, homes);
        QCOMPARE(TaskIn(side_->plan, ListTask(0, 0))->TaskName, std::string("Changed elsewhere"));
        QCOMPARE(side_->state.lists.size(), std::size_t{kLists});
    }
};

}  // namespace fq::test

FQ_GUI_TEST_MAIN_WITH(fq::test::FewRequestsTest, QCoreApplication)
#include "FewRequestsTest.moc"
