// Overdue tasks as the tree and the task dialog show them, by a clock the
// test sets.
#include <QDateEdit>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QTimeEdit>
#include <QTreeView>

#include <filesystem>
#include <functional>
#include <memory>

#include "DateTime.h"
#include "GuiTestMain.h"
#include "OverdueLook.h"
#include "PlanBuilder.h"
#include "ProjectTreeModel.h"
#include "RecordingDialogs.h"
#include "ShellLibraryMarker.h"
#include "TaskTreeFilter.h"
#include "uMain.h"
#include "uTask.h"

using namespace fq;

namespace {

// The clock each test starts from; init puts now back to it, so a test that moves time leaves no
// trace.
const TDateTime kNow = EncodeDateTime({2026, 12, 13, 10, 0, 0, 0});
// Used as a span of one second: kNow - kOneSecond is the "Late" end, and kNow + kOneSecond is the
// moment "Due now" turns overdue.
const TDateTime kOneSecond = EncodeDateTime({1899, 12, 30, 0, 0, 1, 0});

// Website
//   Late     ended a second ago, nothing done
//   Due now  ends exactly now
//   Done     ended a day ago, complete
//   Almost   ended a day ago, one step short
//   No end   an end date never set
void SamplePlan(TSFProjectCollection& projects) {
    TSFProject& website = test::AddProject(projects, "P1", "Website");
    // Starts the project well before every task's start (kNow - 10), so each task lies inside it.
    website.StartDate = kNow - 30;
    // One row per case that rowsOfOverdueTasksStandOut checks. Progress 10 counts as complete (D1
    // is not overdue, while S1 at 9 is), and an end of 0 is Z1's "no end date".
    const struct {
        const char* id;
        const char* name;
        TDateTime end;
        int progress;
    } tasks[] = {{"L1", "Late", kNow - kOneSecond, 0},
                 {"N1", "Due now", kNow, 0},
                 {"D1", "Done", kNow - 1, 10},
                 {"S1", "Almost", kNow - 1, 9},
                 {"Z1", "No end", 0, 0}};
    for (const auto& t : tasks) {
        TSFTask& task = test::AddTask(website, t.id, t.name, "P1");
        task.StartDate = kNow - 10;
        task.EndDate = t.end;
        task.Progress = t.progress;
    }
}

}  // namespace

// Each test gets a fresh window whose clock is the member now, so a test moves time just by
// assigning to now.
class OverdueLookTest : public QObject {
    Q_OBJECT

    ShellLibraryMarker marker;
    test::RecordingDialogs dialogs;
    std::unique_ptr<TfrmMain> window;
    // Read by the window through the lambda given in init, each time it asks for the time.
    TDateTime now = kNow;

    // Finds the row by id through the tree filter, then moves to the given column of that same
    // row.
    QModelIndex Cell(const char* id, int column) {
        return window->TreeFilter->IndexOfId(QString::fromLatin1(id)).siblingAtColumn(column);
    }
    // True only when every column has both the overdue colour and the tip "Overdue since "
    // followed by the End column's shown text. The first column lacking either mark gives false.
    bool LooksOverdue(const char* id) {
        const QModelIndex end = Cell(id, ProjectTreeModel::EndColumn);
        const QString tip = QStringLiteral("Overdue since ") + end.data().toString();
        for (int column = 0; column < ProjectTreeModel::ColumnCount; ++column) {
            const QModelIndex cell = Cell(id, column);
            const bool coloured = cell.data(Qt::ForegroundRole).value<QColor>() == OverdueColour();
            const bool tipped = cell.data(Qt::ToolTipRole).toString() == tip;
            if (!coloured || !tipped) {
                // A plain row has neither mark and no foreground colour at all, so any one of
                // these means the row is marked only partly.
                if (coloured || tipped || cell.data(Qt::ForegroundRole).isValid()) qWarning("%s is overdue in part", id);
                return false;
            }
        }
        return true;
    }
    // Opens "Task Properties" for the task and hands the dialog to check.
    void InDialogOf(const char* id, const std::function<void(TfrmTask&)>& check) {
        // Runs the check while the dialog is open, then rejects it.
        dialogs.onModal = [check](QDialog& dialog) {
            check(dynamic_cast<TfrmTask&>(dialog));
            return int(QDialog::Rejected);
        };
        window->SelectInTree(QString::fromLatin1(id));
        window->Actions.actEdit->trigger();
        // dialogs.calls is cleared in init, so this expects exactly one modal run per test.
        QCOMPARE(dialogs.calls, QStringList{"RunModal(Task Properties)"});
    }
    // Overdue only if the dialog's own flag, the colour on the label and both edits, and matching
    // "Overdue since" tips all agree; any disagreement is warned about as partial.
    static bool DialogShowsOverdue(const TfrmTask& dialog) {
        const QString tip = dialog.Label5->toolTip();
        const bool coloured = dialog.Label5->palette().color(QPalette::WindowText) == OverdueColour() &&
                              dialog.dtEnd->palette().color(QPalette::Text) == OverdueColour() &&
                              dialog.tmEnd->palette().color(QPalette::Text) == OverdueColour();
        const bool tipped = tip.startsWith(QStringLiteral("Overdue since ")) && dialog.dtEnd->toolTip() == tip &&
                            dialog.tmEnd->toolTip() == tip;
        if (dialog.ShowsOverdue() != coloured || coloured != tipped) qWarning("the dialog is overdue in part");
        return dialog.ShowsOverdue() && coloured && tipped;
    }

private slots:
    void init() {
        now = kNow;
        dialogs.calls.clear();
        window = std::make_unique<TfrmMain>(QStringList(), WindowServices{marker, dialogs}, nullptr, [this] { return now; });
        // The projects the window loaded are dropped and replaced by the sample, and FillTree
        // makes the tree show just that.
        window->Manager().Projects.Clear();
        SamplePlan(window->Manager().Projects);
        window->FillTree();
    }

    void cleanup() {
        window.reset();
        // Removes any plan file the window wrote, so the next test does not start from it.
        std::filesystem::remove_all(ProjectFilePath());
    }

    void rowsOfOverdueTasksStandOut_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("overdue");
        // The rows trace the boundaries: one second past the end is overdue, exactly at the end is
        // not; progress 9 is overdue, 10 is not; a project row is never marked.
        QTest::newRow("ended a second ago") << "L1" << true;
        QTest::newRow("ends exactly now") << "N1" << false;
        QTest::newRow("ended, complete") << "D1" << false;
        QTest::newRow("ended, one step short") << "S1" << true;
        QTest::newRow("no end date") << "Z1" << false;
        QTest::newRow("a project, whose end has passed") << "P1" << false;
    }

    void rowsOfOverdueTasksStandOut() {
        QFETCH(QString, id);
        QFETCH(bool, overdue);
        const QByteArray name = id.toLatin1();
        QCOMPARE(LooksOverdue(name.constData()), overdue);
        // A row that is not overdue must carry no foreground or tooltip data at all, not merely a
        // different colour.
        if (!overdue)
            for (int role : {Qt::ForegroundRole, Qt::ToolTipRole})
                QVERIFY(!Cell(name.constData(), ProjectTreeModel::NameColumn).data(role).isValid());
    }

    void theTooltipSaysSinceWhen() {
        const QString end = Cell("L1", ProjectTreeModel::EndColumn).data().toString();
        // The end shows as month/day/year with seconds, so one second before 10:00 reads 09:59:59.
        QCOMPARE(end, QStringLiteral("12/13/2026 09:59:59"));
        QCOMPARE(Cell("L1", ProjectTreeModel::DescriptionColumn).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Overdue since 12/13/2026 09:59:59"));
    }

    // The tree is not filled again: the clock is asked on each request.
    void aTaskFallsDueWhileShown() {
        QVERIFY(!LooksOverdue("N1"));
        // One second past N1's end turns it overdue without FillTree, because the tree asks the
        // clock on each request.
        now = kNow + kOneSecond;
        QVERIFY(LooksOverdue("N1"));
    }

    void theDialogShowsAnOverdueTaskAtItsEnd() {
        InDialogOf("L1", [](TfrmTask& dialog) {
            QVERIFY(DialogShowsOverdue(dialog));
            QCOMPARE(dialog.Label5->toolTip(), QStringLiteral("Overdue since 12/13/2026 09:59:59"));
            // The controls keep their places and captions.
            QCOMPARE(dialog.Label5->text(), QStringLiteral("End"));
            // Fixed places guard that the overdue marking leaves the layout alone.
            QCOMPARE(dialog.Label5->pos(), QPoint(64, 184));
            QCOMPARE(dialog.dtEnd->geometry(), QRect(104, 184, 113, 21));
        });
    }

    void theDialogFollowsTheProgressAndEndShown() {
        InDialogOf("S1", [](TfrmTask& dialog) {
            QVERIFY(DialogShowsOverdue(dialog));
            // At 10 the task is complete, so the marks and the tip go; at 3 they come back; an end
            // on the 14th, a day after kNow, removes them again.
            dialog.TrackBar1->setValue(10);
            QVERIFY(!DialogShowsOverdue(dialog));
            QCOMPARE(dialog.Label5->toolTip(), QString());
            dialog.TrackBar1->setValue(3);
            QVERIFY(DialogShowsOverdue(dialog));
            dialog.dtEnd->setDate(QDate(2026, 12, 14));
            QVERIFY(!DialogShowsOverdue(dialog));
            QVERIFY(dialog.Label5->palette().color(QPalette::WindowText) != OverdueColour());
        });
    }

    void theDialogOfATaskNotOverdueShowsNothing_data() {
        QTest::addColumn<QString>("id");
        QTest::newRow("ends exactly now") << "N1";
        QTest::newRow("complete") << "D1";
        QTest::newRow("no end date") << "Z1";
    }

    void theDialogOfATaskNotOverdueShowsNothing() {
        QFETCH(QString, id);
        // Same check as the overdue case, inverted, for the three cases that must show no marks.
        InDialogOf(id.toLatin1().constData(), [](TfrmTask& dialog) {
            QVERIFY(!DialogShowsOverdue(dialog));
            QCOMPARE(dialog.Label5->toolTip(), QString());
        });
    }
};

FQ_GUI_TEST_MAIN(OverdueLookTest)
#include "OverdueLookTest.moc"
