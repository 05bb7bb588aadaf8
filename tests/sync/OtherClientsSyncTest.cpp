// The plan synced with what other clients write on the same server: their
// edits merge with the plan's whatever the form of the values.
#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <set>

#include "DateTime.h"
#include "GuiTestMain.h"
#include "Identifiers.h"
#include "PlanBuilder.h"
#include "PlanSyncScenes.h"

namespace fq::test {
namespace {

QString MinuteText(TDateTime value) {
    const std::optional<platform::CivilDateTime> civil = DecodeDateTime(value);
    if (!civil) return "none";
    return QString::asprintf("%04d-%02d-%02d %02d:%02d", civil->year, civil->month, civil->day, civil->hour,
                             civil->minute);
}

// How the plan holds a task's values where its to-do holds them otherwise.
enum class PlanForm { CrLf, Lf, Milliseconds };
const char* const kFormNames[] = {"description with CR LF", "description with LF", "dates to the millisecond"};

void GiveForm(TSFTask& task, PlanForm form) {
    switch (form) {
    case PlanForm::CrLf:
        task.Description = "Signed,\r\nthen posted";
        break;
    case PlanForm::Lf:
        task.Description = "Signed,\nthen posted";
        break;
    case PlanForm::Milliseconds:
        task.StartDate = EncodeDateTime({2026, 3, 2, 9, 0, 0, 250});
        task.EndDate = EncodeDateTime({2026, 3, 6, 17, 30, 0, 750});
        break;
    }
}

}  // namespace

class OtherClientsSyncTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<RadicaleServer> server_;

private slots:
    void init() { server_ = std::make_unique<RadicaleServer>(RadicaleServer::Options{}); }
    void cleanup() { server_.reset(); }

    // Every field the merge knows, changed by another client while the plan
    // changed another one, with the plan's values in forms the to-do carries
    // otherwise (line breaks, dates to the millisecond): both changes are kept.
    void anotherClientsEditMergesWithThePlansWhateverTheForms_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("expected");
        for (const PlanForm form : {PlanForm::CrLf, PlanForm::Lf, PlanForm::Milliseconds}) {
            const auto row = [&](const char* field) -> QTestData& {
                return QTest::addRow("%s, %s", field, kFormNames[int(form)]) << int(form);
            };
            row("name") << QByteArray("SUMMARY") << QByteArray("Send the signed offer") << "Send the signed offer";
            row("description") << QByteArray("DESCRIPTION") << QByteArray("Signed by both") << "Signed by both";
            row("priority") << QByteArray("PRIORITY") << QByteArray("1") << "5";
            row("start") << QByteArray("DTSTART") << QByteArray("20260303T080000") << "2026-03-03 08:00";
            row("end") << QByteArray("DUE") << QByteArray("20260310T120000") << "2026-03-10 12:00";
            row("rule") << QByteArray("RRULE") << QByteArray("FREQ=WEEKLY;BYDAY=MO") << "FREQ=WEEKLY;BYDAY=MO";
        }
    }

    void anotherClientsEditMergesWithThePlansWhateverTheForms() {
        QFETCH(int, form);
        QFETCH(QByteArray, property);
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        SyncSide side(AccountOf(*server_));
        FillPlan(side.plan);
        GiveForm(EditableTaskIn(side.plan, kParent), PlanForm(form));
        SYNCED(side.Sync(At(kStart), {kProject}));
        EditOnServer(*server_, kParent, property, value, kStart + 100);
        EditableTaskIn(side.plan, kParent).Progress = 7;

        SYNCED(side.Sync(At(kStart + 300, kStart + 200)));
        const TSFTask& merged = *TaskIn(side.plan, kParent);
        QCOMPARE(merged.Progress, 7);
        const std::map<QByteArray, QString> fields = {
            {"SUMMARY", QString::fromStdString(merged.TaskName)},
            {"DESCRIPTION", QString::fromStdString(merged.Description)},
            {"PRIORITY", QString::number(merged.Priority)},
            {"DTSTART", MinuteText(merged.StartDate)},
            {"DUE", MinuteText(merged.EndDate)},
            {"RRULE", QString::fromStdString(merged.Recurrence)}};
        QCOMPARE(fields.at(property), expected);
        // The server holds both changes too.
        const QByteArray stored = ClientOf(*server_).Send("GET", TodoPath(kParent)).body;
        QVERIFY2(stored.contains(property + ":" + value + "\r\n") || stored.contains(property + ";"), stored.constData());
        QVERIFY2(stored.contains("PERCENT-COMPLETE:70\r\n"), stored.constData());
    }
};

}  // namespace fq::test

FQ_GUI_TEST_MAIN_WITH(fq::test::OtherClientsSyncTest, QCoreApplication)
#include "OtherClientsSyncTest.moc"
