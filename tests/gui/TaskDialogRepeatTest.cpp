// The task dialog's "Repeat" group, driven through its controls: what it
// shows of a task's rule, the rule it stores, and a repeating task set to
// 100 % rolled on from what the dialog shows.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <memory>
#include <string>
#include <vector>

#include "DateTime.h"
#include "GuiTestMain.h"
#include "PlanBuilder.h"
#include "RecordingFolderMarker.h"
#include "TempFolder.h"
#include "uProject.h"
#include "uTask.h"

// The declaration lets std::string be a QTest data column, and the toString specialisation lets
// QCOMPARE print it on failure; qstrdup gives the new[] copy that QTest frees with delete[].
Q_DECLARE_METATYPE(std::string)

namespace QTest {
template <>
inline char* toString(const std::string& text) {
    return qstrdup(text.c_str());
}
}  // namespace QTest

namespace fq {
namespace {

// Seconds and milliseconds are always zero; hour and minute default to midnight.
TDateTime At(int year, int month, int day, int hour = 0, int minute = 0) {
    return EncodeDateTime({year, month, day, hour, minute, 0, 0});
}

// One project with one task holding one folder; the file in a temporary folder.
struct Plan {
    // The start falls on 31 January at 9:15 and the end on 1 February at 17:00, and the task has
    // priority 3 and progress 4; the marker's calls are cleared after the folder is added, so a
    // test sees only the calls the dialog makes.
    Plan() {
        manager.FileName = disk / "Fennquill.xml";
        TSFProject& project = test::AddProject(manager.Projects, "P1", "Website");
        TSFTask& task = test::AddTask(project, "T1", "Report", "P1");
        task.Priority = 3;
        task.Progress = 4;
        task.StartDate = At(2024, 1, 31, 9, 15);
        task.EndDate = At(2024, 2, 1, 17);
        folder = disk.MakeFolder("a");
        if (!task.AddFolder(folder, "a", marker).Empty()) qFatal("the recorder marks every folder");
        marker.calls.clear();
    }

    // Always T1, the first task of the first project.
    TSFTask& Task() { return manager.Projects.Items(0).Tasks.Items(0); }

    test::TempFolder disk;
    test::RecordingFolderMarker marker;
    TSFProjectManager manager;
    // The store is declared after the manager, so the manager exists when the store takes it; load
    // and save messages become warnings instead of stopping the test.
    PlanStore store{manager, [](const std::string& message) { qWarning("%s", message.c_str()); }};
    std::string folder;
};

}  // namespace

// A fresh Plan is built in init and dropped in cleanup, so every test starts from the same task,
// folder and empty marker record.
class TaskDialogRepeatTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Plan> plan;

    // SetTaskID comes before LoadTask so that the controls are filled from T1.
    std::unique_ptr<TfrmTask> OpenDialog() {
        auto dialog = std::make_unique<TfrmTask>(plan->store, plan->marker);
        dialog->SetTaskID("T1");
        dialog->LoadTask();
        return dialog;
    }
    static RepeatGroup& Group(TfrmTask& dialog) { return *dialog.grpRepeat; }
    // Button2 is the OK button; StoreTask must then report a save, without which the rule would
    // not be in the task.
    static void PressOkAndStore(TfrmTask& dialog) {
        dialog.Button2->click();
        QVERIFY(dialog.StoreTask().saved.has_value());
    }
    // The rule is read from the task in memory, not from the file.
    std::string StoredRule() { return plan->Task().Recurrence; }

private slots:
    void init() { plan = std::make_unique<Plan>(); }
    void cleanup() { plan.reset(); }

    // Five repeat choices and three end choices, in this order; every direct child widget lies
    // inside the group's contents and no two of them overlap.
    void theGroupLiesBesideTheOtherControlsWithItsOwnWhole() {
        auto dialog = OpenDialog();
        RepeatGroup& group = Group(*dialog);
        QCOMPARE(group.title(), QString("Repeat"));
        QCOMPARE(group.cbRepeat->count(), 5);
        const QStringList choices = {"None", "Daily", "Weekly", "Monthly", "Yearly"};
        for (int i = 0; i < choices.size(); ++i) QCOMPARE(group.cbRepeat->itemText(i), choices[i]);
        QCOMPARE(group.cbEnds->itemText(0), QString("Never"));
        QCOMPARE(group.cbEnds->itemText(1), QString("On date"));
        QCOMPARE(group.cbEnds->itemText(2), QString("After"));
        const QList<QWidget*> children = group.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (qsizetype i = 0; i < children.size(); ++i) {
            QVERIFY2(group.contentsRect().contains(children[i]->geometry()), qPrintable(children[i]->metaObject()->className()));
            for (qsizetype j = i + 1; j < children.size(); ++j)
                QVERIFY2(!children[i]->geometry().intersects(children[j]->geometry()),
                         qPrintable(QString("%1 covers %2").arg(i).arg(j)));
        }
    }

    // An empty rule shows None, every control but the choice is disabled, and storing keeps the
    // rule empty.
    void aTaskThatDoesNotRepeatShowsNoneAndKeepsNone() {
        auto dialog = OpenDialog();
        RepeatGroup& group = Group(*dialog);
        QCOMPARE(group.cbRepeat->currentIndex(), int(RepeatGroup::None));
        for (QWidget* control : group.TabOrder())
            if (control != group.cbRepeat) QVERIFY(!control->isEnabled());
        PressOkAndStore(*dialog);
        QCOMPARE(StoredRule(), std::string());
    }

    // Each choice enables what makes a part of its rule.
    void aChoiceEnablesItsControls() {
        // Weekly enables the interval and the day boxes and Monthly the month day instead, with
        // the unit label following; the date and count controls follow the end choice, and
        // catch-up is enabled once the task repeats.
        auto dialog = OpenDialog();
        RepeatGroup& group = Group(*dialog);
        group.cbRepeat->setCurrentIndex(RepeatGroup::Weekly);
        QVERIFY(group.seInterval->isEnabled() && group.chkDays[0]->isEnabled() && !group.seMonthDay->isEnabled());
        QCOMPARE(group.lblIntervalUnit->text(), QString("weeks"));
        group.cbRepeat->setCurrentIndex(RepeatGroup::Monthly);
        QVERIFY(!group.chkDays[0]->isEnabled() && group.seMonthDay->isEnabled());
        QCOMPARE(group.lblIntervalUnit->text(), QString("months"));
        QVERIFY(!group.dtUntil->isEnabled() && !group.seCount->isEnabled());
        group.cbEnds->setCurrentIndex(RepeatGroup::OnDate);
        QVERIFY(group.dtUntil->isEnabled() && !group.seCount->isEnabled());
        group.cbEnds->setCurrentIndex(RepeatGroup::AfterCount);
        QVERIFY(!group.dtUntil->isEnabled() && group.seCount->isEnabled());
        QVERIFY(group.chkCatchUp->isEnabled());
    }

    // Day indices run from Monday as 0, so {0, 3} gives MO,TH; the text names FREQ first, then
    // COUNT or UNTIL, INTERVAL and the days, leaves out an interval of 1, and a month day of 0
    // adds no BYMONTHDAY.
    void aRuleMadeWithTheControlsIsStoredAsItsText_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QList<int>>("days");
        QTest::addColumn<int>("monthDay");
        QTest::addColumn<int>("end");
        QTest::addColumn<std::string>("stored");
        QTest::newRow("daily without end") << int(RepeatGroup::Daily) << 1 << QList<int>() << 0 << int(RepeatGroup::Never)
                                           << std::string("FREQ=DAILY");
        QTest::newRow("fortnightly on Mondays and Thursdays, five times")
            << int(RepeatGroup::Weekly) << 2 << QList<int>{0, 3} << 0 << int(RepeatGroup::AfterCount)
            << std::string("FREQ=WEEKLY;COUNT=5;INTERVAL=2;BYDAY=MO,TH");
        // An end on 31 December 2024 is stored as the last second of that day.
        QTest::newRow("monthly on the 31st until a date")
            << int(RepeatGroup::Monthly) << 1 << QList<int>() << 31 << int(RepeatGroup::OnDate)
            << std::string("FREQ=MONTHLY;UNTIL=20241231T235959;BYMONTHDAY=31");
        QTest::newRow("monthly on the start's day") << int(RepeatGroup::Monthly) << 3 << QList<int>() << 0
                                                    << int(RepeatGroup::Never) << std::string("FREQ=MONTHLY;INTERVAL=3");
        // A Sunday still ticked is dropped because Yearly uses no days of the week.
        QTest::newRow("yearly, days of the week left over from weekly")
            << int(RepeatGroup::Yearly) << 1 << QList<int>{6} << 0 << int(RepeatGroup::Never) << std::string("FREQ=YEARLY");
    }

    void aRuleMadeWithTheControlsIsStoredAsItsText() {
        QFETCH(int, choice);
        QFETCH(int, interval);
        QFETCH(QList<int>, days);
        QFETCH(int, monthDay);
        QFETCH(int, end);
        QFETCH(std::string, stored);
        auto dialog = OpenDialog();
        RepeatGroup& group = Group(*dialog);
        group.cbRepeat->setCurrentIndex(choice);
        group.seInterval->setValue(interval);
        // Every row sets all controls, including those its choice disables, so the stored text
        // shows which are ignored: the date and count of five appear only when the end choice asks
        // for them.
        for (int day : days) group.chkDays[static_cast<std::size_t>(day)]->setChecked(true);
        group.seMonthDay->setValue(monthDay);
        group.cbEnds->setCurrentIndex(end);
        group.dtUntil->setDate(QDate(2024, 12, 31));
        group.seCount->setValue(5);
        group.chkCatchUp->setChecked(true);
        PressOkAndStore(*dialog);
        QCOMPARE(StoredRule(), stored);
        QVERIFY(plan->Task().RecurrenceCatchUp);
        // The plan is read back from the file to show the saved text equals the stored one.
        const TSFProjectManager reread = test::LoadedPlan(plan->manager.FileName);
        QCOMPARE(reread.Projects.Items(0).Tasks.Items(0).Recurrence, stored);
    }

    // COUNT may come last in the text and still fill the count; the boxes run Monday to Sunday,
    // and the rule label stays empty when the controls can show the whole rule.
    void aTasksRuleIsShownInTheControls() {
        plan->Task().Recurrence = "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,TH;COUNT=5";
        plan->Task().RecurrenceCatchUp = true;
        auto dialog = OpenDialog();
        RepeatGroup& group = Group(*dialog);
        QCOMPARE(group.cbRepeat->currentIndex(), int(RepeatGroup::Weekly));
        QCOMPARE(group.seInterval->value(), 2);
        QList<bool> checked;
        for (QCheckBox* day : group.chkDays) checked << day->isChecked();
        QCOMPARE(checked, QList<bool>({true, false, false, true, false, false, false}));
        QCOMPARE(group.cbEnds->currentIndex(), int(RepeatGroup::AfterCount));
        QCOMPARE(group.seCount->value(), 5);
        QVERIFY(group.chkCatchUp->isChecked());
        QCOMPARE(group.lblRule->text(), QString());
    }

    void anUntilIsShownAsItsDate() {
        plan->Task().Recurrence = "FREQ=MONTHLY;BYMONTHDAY=31;UNTIL=20251231T235959";
        auto dialog = OpenDialog();
        RepeatGroup& group = Group(*dialog);
        QCOMPARE(group.cbRepeat->currentIndex(), int(RepeatGroup::Monthly));
        QCOMPARE(group.seMonthDay->value(), 31);
        QCOMPARE(group.cbEnds->currentIndex(), int(RepeatGroup::OnDate));
        QCOMPARE(group.dtUntil->date(), QDate(2025, 12, 31));
    }

    // The text is kept byte for byte while nothing of it is changed.
    void anUnchangedRuleKeepsItsText() {
        // The parts are in an order the controls would not write (they would give FREQ first and
        // the days as MO,TH), yet the text is kept unchanged because nothing in the dialog was
        // changed.
        plan->Task().Recurrence = "BYDAY=TH,MO;FREQ=WEEKLY";
        auto dialog = OpenDialog();
        PressOkAndStore(*dialog);
        QCOMPARE(StoredRule(), std::string("BYDAY=TH,MO;FREQ=WEEKLY"));
    }

    // BYDAY=2TU, the second Tuesday in the iCalendar form, is understood but cannot be shown by
    // the controls; FREQ=WHENEVER is not understood at all; the label says which.
    void aRuleTheControlsCannotShowIsKeptAsWritten_data() {
        QTest::addColumn<std::string>("rule");
        QTest::addColumn<QString>("said");
        QTest::newRow("understood") << std::string("FREQ=MONTHLY;BYDAY=2TU")
                                    << QString("Kept as written: FREQ=MONTHLY;BYDAY=2TU");
        QTest::newRow("not understood") << std::string("FREQ=WHENEVER")
                                        << QString("Not understood, kept as written: FREQ=WHENEVER");
    }

    // Either rule selects the As written choice, disables the other controls and is stored
    // unchanged.
    void aRuleTheControlsCannotShowIsKeptAsWritten() {
        QFETCH(std::string, rule);
        QFETCH(QString, said);
        plan->Task().Recurrence = rule;
        auto dialog = OpenDialog();
        RepeatGroup& group = Group(*dialog);
        QCOMPARE(group.cbRepeat->currentIndex(), int(RepeatGroup::AsWritten));
        QCOMPARE(group.cbRepeat->currentText(), QString("As written"));
        QCOMPARE(group.lblRule->text(), said);
        QVERIFY(!group.seInterval->isEnabled() && !group.cbEnds->isEnabled());
        PressOkAndStore(*dialog);
        QCOMPARE(StoredRule(), rule);
    }

    // Choosing None drops both a rule that was not understood and its catch-up flag.
    void noneClearsARuleNotUnderstood() {
        plan->Task().Recurrence = "FREQ=WHENEVER";
        plan->Task().RecurrenceCatchUp = true;
        auto dialog = OpenDialog();
        Group(*dialog).cbRepeat->setCurrentIndex(RepeatGroup::None);
        PressOkAndStore(*dialog);
        QCOMPARE(StoredRule(), std::string());
        QVERIFY(!plan->Task().RecurrenceCatchUp);
    }

    // The dates and rule shown are stored before the progress, which rolls
    // the task on from them; both marking passes show it not started.
    void doneRollsOnFromWhatTheDialogShows() {
        // Progress 10 marks the task done; since the dates and the rule are stored first, the
        // start moves from 31 March to 31 May (April has no 31st), and the end keeps its place
        // after the start, giving 1 June; times of day come from the task, as only dates were
        // edited.
        auto dialog = OpenDialog();
        RepeatGroup& group = Group(*dialog);
        group.cbRepeat->setCurrentIndex(RepeatGroup::Monthly);
        group.seMonthDay->setValue(31);
        dialog->dtStart->setDate(QDate(2024, 3, 31));
        dialog->dtEnd->setDate(QDate(2024, 4, 1));
        dialog->TrackBar1->setValue(10);
        PressOkAndStore(*dialog);
        const TSFTask& task = plan->Task();
        QCOMPARE(task.StartDate, At(2024, 5, 31, 9, 15));
        QCOMPARE(task.EndDate, At(2024, 6, 1, 17));
        QCOMPARE(task.Progress, 0);
        // Both passes of the marker set the folder's icon for priority 3 and progress 0.
        const std::string pass = test::SetIconCall(plan->folder, "T1", 3, 0);
        QCOMPARE(plan->marker.calls, std::vector<std::string>({pass, pass}));
    }

    void theLastOfTheSeriesStaysDone() {
        // With COUNT=1 there is no later date to roll on to: the task stays done with its dates
        // unchanged, and the used-up rule is cleared.
        plan->Task().Recurrence = "FREQ=DAILY;COUNT=1";
        auto dialog = OpenDialog();
        dialog->TrackBar1->setValue(10);
        PressOkAndStore(*dialog);
        QCOMPARE(plan->Task().Progress, 10);
        QCOMPARE(plan->Task().StartDate, At(2024, 1, 31, 9, 15));
        QCOMPARE(StoredRule(), std::string());
    }
};

}  // namespace fq

FQ_GUI_TEST_MAIN(fq::TaskDialogRepeatTest)
#include "TaskDialogRepeatTest.moc"
