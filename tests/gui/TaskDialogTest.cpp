// The task properties dialog, driven through its controls and slots with a
// plan whose project file lies in a temporary folder and whose folder marks
// are recorded instead of written.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimeEdit>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DateTime.h"
#include "FolderMarker.h"
#include "GuiTestMain.h"
#include "RecordingFolderMarker.h"
#include "StatusIcons.h"
#include "StatusPictureList.h"
#include "TempFolder.h"
#include "utf8path.h"
#include "uProject.h"
#include "uTask.h"

// Tests the task properties dialog by building a fresh Plan before each test, opening the dialog
// on its task, driving the controls by key, click or direct slot call, and then checking the
// dialog, the task in memory, the file on disk and the recorded folder marks. Plan holds a manager
// with one project and one task whose file name points into a temporary folder, plus a marker
// whose calls are kept as strings for comparison. Opening needs SetTaskID before LoadTask. OK only
// closes the dialog; StoreTask is the separate step that writes the controls back, marks the
// folders and saves. The string metatype and the QTest::toString overloads let data columns and
// QCOMPARE take std::string values and print them when a comparison fails.
Q_DECLARE_METATYPE(std::string)

namespace QTest {
// Lets QCOMPARE print a std::string on failure; QTest releases the buffer that qstrdup allocates.
template <>
inline char* toString(const std::string& text) {
    return qstrdup(text.c_str());
}
template <>
inline char* toString(const std::vector<std::string>& lines) {
    // Puts each line on its own indented line, so a failed comparison of two call lists shows them
    // one call per line.
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return qstrdup(text.c_str());
}
}  // namespace QTest

namespace fq {
namespace {

// Builds a model date-time from calendar fields with zero milliseconds; the time fields default to
// midnight, so At(2024, 5, 6) is the start of that day.
TDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return EncodeDateTime({year, month, day, hour, minute, second, 0});
}

// Compares date-times bit for bit: QCOMPARE would forgive a few milliseconds.
bool SameValue(TDateTime stored, TDateTime expected, QByteArray& message) {
    // Seventeen significant digits are enough to tell any two different doubles apart, so the
    // message shows even a difference in the last bit.
    message = QByteArray::number(stored, 'g', 17) + " instead of " + QByteArray::number(expected, 'g', 17);
    return stored == expected;
}

// The do/while wrapper makes the macro one statement that is safe after an if without braces.
// QVERIFY2 returns from the test function on failure, so the macro must be used directly in a test
// slot.
#define QCOMPARE_DATETIME(stored, expected)                                   \
    do {                                                                     \
        QByteArray message;                                                  \
        QVERIFY2(SameValue((stored), (expected), message), message.data()); \
    } while (false)

// One project with one task holding two folders, saved to nowhere yet.
struct Plan {
    // The file name is set first and never written here, so FileSaved stays false until the dialog
    // stores. Both folders are made inside the temporary folder and marked through the recorder,
    // then its calls are cleared so each test sees only the marks the dialog makes.
    Plan() {
        manager.FileName = disk / "Fennquill.xml";
        projectId = manager.AddProject("Website");
        taskId = Project().AddTask("Draft", "");
        TSFTask& task = Task();
        task.TaskName = "Draft";
        task.Progress = 2;
        task.Priority = 3;
        task.Description = "first line";
        task.StartDate = At(2024, 5, 6, 9, 15);
        task.EndDate = At(2024, 5, 20, 17, 0);
        folderA = disk.MakeFolder("a");
        folderB = disk.MakeFolder("b");
        MarkingFailures failures = task.AddFolder(folderA, "a", marker);
        failures.Add(task.AddFolder(folderB, "b", marker));
        // A failure here would leave the task with fewer folders than every MarkingPass expects,
        // so the whole run stops rather than going on.
        if (!failures.Empty()) qFatal("the recorder marks every folder");
        marker.calls.clear();
    }

    // Looks the project and task up by identifier on each call instead of keeping references, so a
    // test that deletes the task, or a reload, does not leave a dangling reference behind.
    TSFProject& Project() { return manager.Projects.Items(manager.Projects.IndexOfProjectOrTask(projectId)); }
    TSFTask& Task() { return Project().Tasks.Items(Project().Tasks.IndexOfTask(taskId)); }

    // The folder marks of one marking pass over the task's folders.
    std::vector<std::string> MarkingPass(int priority, int progress) const {
        // A pass marks folderA, then folderB, in the order AddFolder gave them, which is the order
        // the recorder is expected to show.
        return {test::SetIconCall(folderA, taskId, priority, progress),
                test::SetIconCall(folderB, taskId, priority, progress)};
    }

    // Converts the UTF-8 file name to a platform path before asking whether the file exists.
    bool FileSaved() const { return std::filesystem::exists(platform::PathFromUtf8(manager.FileName)); }

    // Declared first so it is built before the constructor body makes folders in it and is
    // destroyed last, after the manager and store are gone.
    test::TempFolder disk;
    test::RecordingFolderMarker marker;
    TSFProjectManager manager;
    std::vector<std::string> reports;
    // The store is built from the manager and reports, which are declared before it, so both exist
    // when it is constructed; every message it reports is appended to reports.
    PlanStore store{manager, [this](const std::string& message) { reports.push_back(message); }};
    std::string projectId;
    std::string taskId;
    std::string folderA;
    std::string folderB;
};

// What the caller does after the dialog closed with OK.
TaskStoreOutcome PressOkAndStore(TfrmTask& dialog) {
    // Clicking OK only accepts and hides the dialog; the caller must call StoreTask afterwards for
    // anything to reach the task, the folders or the file.
    dialog.Button2->click();
    return dialog.StoreTask();
}

// Maps a control's name to its widget so that data rows, which carry names as QByteArray, can
// reach the control; an unknown name gives nullptr.
QWidget* Control(TfrmTask& dialog, const QByteArray& name) {
    const std::vector<std::pair<QByteArray, QWidget*>> controls = {
        {"Image1", dialog.Image1},     {"Label1", dialog.Label1},   {"Label2", dialog.Label2},
        {"Label3", dialog.Label3},     {"Label4", dialog.Label4},   {"Label5", dialog.Label5},
        {"Label6", dialog.Label6},     {"lblProgress", dialog.lblProgress}, {"edtName", dialog.edtName},
        {"TrackBar1", dialog.TrackBar1},
        {"cbPriority", dialog.cbPriority}, {"dtStart", dialog.dtStart}, {"tmStart", dialog.tmStart},
        {"dtEnd", dialog.dtEnd},       {"tmEnd", dialog.tmEnd},     {"Memo1", dialog.Memo1},
        {"cbRemind", dialog.cbRemind}, {"btnRemindAtEnd", dialog.btnRemindAtEnd},
        {"btnRemindDayBefore", dialog.btnRemindDayBefore}, {"dtRemind", dialog.dtRemind}, {"tmRemind", dialog.tmRemind},
        {"grpRepeat", dialog.grpRepeat}, {"Button1", dialog.Button1},   {"Button2", dialog.Button2}};
    for (const auto& [controlName, control] : controls)
        if (controlName == name) return control;
    return nullptr;
}

}  // namespace

// Each private slot is one test; init and cleanup give every test, and each row of a data-driven
// test, its own Plan, so no marks, files or edits leak between them.
class TaskDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Plan> plan;

    // The dialog is built on the plan's store and marker; the task must be set before LoadTask,
    // which fills the controls from that task.
    std::unique_ptr<TfrmTask> OpenDialog(const std::string& taskId) {
        auto dialog = std::make_unique<TfrmTask>(plan->store, plan->marker);
        dialog->SetTaskID(taskId);
        dialog->LoadTask();
        return dialog;
    }
    // Opens the dialog on the plan's own task.
    std::unique_ptr<TfrmTask> OpenDialog() { return OpenDialog(plan->taskId); }

private slots:
    // A new Plan also means a new temporary folder, so FileSaved starts false in every test.
    void init() { plan = std::make_unique<Plan>(); }
    void cleanup() { plan.reset(); }

    // Equal minimum and maximum sizes keep the dialog at 574 by 405. OK is the default button,
    // which is why Enter in most controls accepts in the keys test.
    void windowIsAFixedDialogWithACloseBoxOnly() {
        TfrmTask dialog(plan->store, plan->marker);
        QCOMPARE(dialog.windowTitle(), QString("Task Properties"));
        QCOMPARE(dialog.size(), QSize(574, 405));
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        const Qt::WindowFlags flags = dialog.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
        QCOMPARE(dialog.palette().color(QPalette::Window), QColor(Qt::white));
        QVERIFY(dialog.Button2->isDefault());
    }

    // Each row pairs a control's name with the caption it must show in full.
    void captionsShowWhole_data() {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Label1") << QByteArray("Label1") << "Task Name";
        QTest::newRow("Label2") << QByteArray("Label2") << "Progress";
        QTest::newRow("Label3") << QByteArray("Label3") << "Priority";
        QTest::newRow("Label4") << QByteArray("Label4") << "Start";
        QTest::newRow("Label5") << QByteArray("Label5") << "End";
        QTest::newRow("Label6") << QByteArray("Label6") << "Description";
        QTest::newRow("btnRemindAtEnd") << QByteArray("btnRemindAtEnd") << "At the end";
        QTest::newRow("btnRemindDayBefore") << QByteArray("btnRemindDayBefore") << "A day before";
        QTest::newRow("Button1") << QByteArray("Button1") << "Cancel";
        QTest::newRow("Button2") << QByteArray("Button2") << "OK";
    }

    // The widget must be at least as wide as the caption's advance in its own font, so a larger
    // system font shows up as a cut-off caption.
    void captionsShowWhole() {
        QFETCH(QByteArray, control);
        QFETCH(QString, caption);
        TfrmTask dialog(plan->store, plan->marker);
        QWidget* widget = Control(dialog, control);
        QVERIFY(widget != nullptr);
        if (auto* label = qobject_cast<QLabel*>(widget)) QCOMPARE(label->text(), caption);
        if (auto* button = qobject_cast<QPushButton*>(widget)) QCOMPARE(button->text(), caption);
        // Runs for labels and buttons alike, whichever of the two casts above matched.
        QVERIFY2(widget->width() >= widget->fontMetrics().horizontalAdvance(caption), "the caption is cut off");
    }

    // Whatever the font makes of the labels: every control lies whole inside
    // the dialog, and none covers part of another.
    void controlsLieInsideWithoutCoveringEachOther() {
        // Each pair is checked once because j starts after i; with 24 controls that makes 276
        // overlap checks, plus one containment check per control.
        TfrmTask dialog(plan->store, plan->marker);
        const QByteArrayList names = {"Image1", "Label1",  "Label2", "Label3",  "Label4", "Label5",
                                      "Label6", "lblProgress", "edtName", "TrackBar1", "cbPriority", "dtStart",
                                      "tmStart", "dtEnd", "tmEnd", "Memo1", "cbRemind", "btnRemindAtEnd",
                                      "btnRemindDayBefore", "dtRemind", "tmRemind", "grpRepeat", "Button1", "Button2"};
        for (qsizetype i = 0; i < names.size(); ++i) {
            // Every name in the list is also in Control's table, so the returned pointer is never
            // null here.
            const QRect place = Control(dialog, names[i])->geometry();
            QVERIFY2(dialog.rect().contains(place), names[i].constData());
            for (qsizetype j = i + 1; j < names.size(); ++j)
                QVERIFY2(!place.intersects(Control(dialog, names[j])->geometry()),
                         (names[i] + " covers " + names[j]).constData());
        }
    }

    // The main window is placed at the top left and made small, so a dialog centred on its parent
    // would land far from the screen's centre.
    void opensCentredOnTheScreenEvenOverAWindow() {
        QWidget mainWindow;
        mainWindow.setGeometry(0, 0, 200, 150);
        mainWindow.show();
        TfrmTask dialog(plan->store, plan->marker, &mainWindow);
        dialog.show();
        // Uses the available geometry, which leaves out task bars and docks, as the reference
        // centre.
        const QPoint screenCentre = dialog.screen()->availableGeometry().center();
        const QPoint dialogCentre = dialog.geometry().center();
        // The window frame, unknown before the window is shown, shifts the
        // client area a little.
        QVERIFY2(std::abs(dialogCentre.x() - screenCentre.x()) <= 10 && std::abs(dialogCentre.y() - screenCentre.y()) <= 10,
                 qPrintable(QString("dialog centre %1,%2, screen centre %3,%4")
                                .arg(dialogCentre.x()).arg(dialogCentre.y()).arg(screenCentre.x()).arg(screenCentre.y())));
    }

    // The window must be active before keys are sent, or Tab would not move the focus.
    void tabWalksTheControlsInOrder() {
        TfrmTask dialog(plan->store, plan->marker);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        std::vector<QWidget*> order = {dialog.edtName, dialog.TrackBar1, dialog.cbPriority, dialog.dtStart,
                                       dialog.tmStart, dialog.dtEnd,     dialog.tmEnd,      dialog.Memo1,
                                       dialog.cbRemind, dialog.btnRemindAtEnd, dialog.btnRemindDayBefore};
        // Only the controls that are enabled take the focus: of the "Repeat"
        // group, those of "None".
        order.insert(order.end(), {dialog.grpRepeat->cbRepeat, dialog.Button1, dialog.Button2, dialog.edtName});
        // The first control in the order has the focus as soon as the dialog opens.
        QCOMPARE(QApplication::focusWidget(), dialog.edtName);
        // Starts at step 1 because step 0 is the initial focus. The last entry is edtName again,
        // which checks that Tab wraps from OK back to the name.
        for (std::size_t i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            // The focus may land on a child of the expected control, such as the editor inside a
            // date picker, which isAncestorOf accepts.
            QVERIFY2(focus == order[i] || order[i]->isAncestorOf(focus), qPrintable(QString("step %1").arg(i)));
        }
    }

    void controlsStartWithTheirDesignedValues() {
        TfrmTask dialog(plan->store, plan->marker);
        // The bar runs from 0 to 10, one tick per step; each step stands for 10 % of progress.
        QCOMPARE(dialog.TrackBar1->minimum(), 0);
        QCOMPARE(dialog.TrackBar1->maximum(), 10);
        QCOMPARE(dialog.TrackBar1->tickInterval(), 1);
        QVERIFY(dialog.TrackBar1->tickPosition() != QSlider::NoTicks);
        QCOMPARE(dialog.cbPriority->count(), 5);
        const QStringList items = {"Lowest", "Low", "Normal", "High", "Critical"};
        for (int i = 0; i < items.size(); ++i) QCOMPARE(dialog.cbPriority->itemText(i), items[i]);
        QVERIFY(!dialog.cbPriority->isEditable());
        QCOMPARE(dialog.cbPriority->currentText(), QString("Normal"));
        // A dialog that has loaded nothing shows Normal in the list, yet its shown priority is 0,
        // which has no picture, so the picture index is -1.
        QCOMPARE(dialog.ShownPriority(), 0);
        QCOMPARE(dialog.ShownProgress(), 0);
        QCOMPARE(dialog.ShownPictureIndex(), -1);
        // A name of any length is kept whole.
        const QString longName(100000, QChar('n'));
        dialog.edtName->setText(longName);
        QCOMPARE(dialog.edtName->text(), longName);
    }

    // The plan's task loads with progress 2. Right moves one step to 3, and PageUp moves two more
    // to 5, shown as "50 %" in the hint and "50%" in the label.
    void arrowsMoveTheBarOneStepAndPagesTwo() {
        auto dialog = OpenDialog();
        QTest::keyClick(dialog->TrackBar1, Qt::Key_Right);
        QCOMPARE(dialog->TrackBar1->value(), 3);
        QTest::keyClick(dialog->TrackBar1, Qt::Key_PageUp);
        QCOMPARE(dialog->TrackBar1->value(), 5);
        QCOMPARE(dialog->TrackBar1->toolTip(), QString("50 %"));
        QCOMPARE(dialog->lblProgress->text(), QString("50%"));
    }

    // Every field is set to a value unlike its default, and the start carries seconds, so a
    // control that drops them would fail.
    void loadFillsEveryControl() {
        TSFTask& task = plan->Task();
        task.Progress = 6;
        task.Priority = 4;
        task.StartDate = At(2025, 3, 12, 8, 30, 15);
        task.EndDate = At(2025, 4, 1, 17, 0);
        auto dialog = OpenDialog();
        QCOMPARE(dialog->edtName->text(), QString("Draft"));
        QCOMPARE(dialog->TrackBar1->value(), 6);
        QCOMPARE(dialog->TrackBar1->toolTip(), QString("60 %"));
        QCOMPARE(dialog->lblProgress->text(), QString("60%"));
        QCOMPARE(dialog->cbPriority->currentText(), QString("High"));
        QCOMPARE(dialog->dtStart->date(), QDate(2025, 3, 12));
        QCOMPARE(dialog->tmStart->time(), QTime(8, 30, 15));
        QCOMPARE(dialog->dtEnd->date(), QDate(2025, 4, 1));
        QCOMPARE(dialog->tmEnd->time(), QTime(17, 0));
        QCOMPARE(dialog->Memo1->toPlainText(), QString("first line"));
        QCOMPARE(dialog->ShownPriority(), 4);
        QCOMPARE(dialog->ShownProgress(), 6);
        // The expected indices across these tests follow (priority - 1) * 11 + progress: High is
        // 4, so (4 - 1) * 11 + 6 = 39.
        QCOMPARE(dialog->ShownPictureIndex(), 39);  // High at 60 %
        // Loading only reads: no folder is marked and no file is written.
        QCOMPARE(plan->marker.calls, std::vector<std::string>{});
        QVERIFY(!plan->FileSaved());
    }

    // The plan's task, Normal (3) at progress 2, gives (3 - 1) * 11 + 2 = 24.
    void shownPictureIsTheEmbeddedOne() {
        auto dialog = OpenDialog();
        const int index = 24;  // Normal at 20 %
        QCOMPARE(dialog->ShownPictureIndex(), index);
        // Both images are converted to one pixel format so the comparison is of pixels, not of
        // storage format.
        const QImage shown = dialog->Image1->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage embedded = QImage(StatusPictureList::ResourcePath(index)).convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!embedded.isNull());
        QCOMPARE(shown, embedded);
        // The embedded resource and StatusIconImage at 32 pixels must agree, so either can be used
        // to draw the same status.
        QCOMPARE(embedded, StatusIconImage(index, 32).convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(dialog->Image1->size(), QSize(32, 32));
    }

    void movingTheBarSetsTheHintAndPicture() {
        // At progress 0 the hint is empty while the label still reads "0%".
        plan->Task().Progress = 0;
        plan->Task().Priority = 2;
        auto dialog = OpenDialog();
        QCOMPARE(dialog->TrackBar1->toolTip(), QString());
        QCOMPARE(dialog->lblProgress->text(), QString("0%"));
        QCOMPARE(dialog->ShownPictureIndex(), 11);  // Low at 0 %
        // Setting the value in code has the same effect as dragging: hint, label, shown progress
        // and picture all follow. The expected picture is Low at 30 %: 11 + 3 = 14.
        dialog->TrackBar1->setValue(3);
        QCOMPARE(dialog->TrackBar1->toolTip(), QString("30 %"));
        QCOMPARE(dialog->lblProgress->text(), QString("30%"));
        QCOMPARE(dialog->ShownProgress(), 3);
        QCOMPARE(dialog->ShownPictureIndex(), 14);
        // The task keeps its progress until StoreTask; moving the bar only changes what is shown.
        QCOMPARE(plan->Task().Progress, 0);
    }

    void pickingAPriorityShowsItsPicture_data() {
        QTest::addColumn<int>("progress");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("picture");
        // Picture numbers follow (item) * 11 + progress, since item 0 is priority 1: Critical at
        // 70 % is 4 * 11 + 7 = 51.
        QTest::newRow("Critical at 0 %") << 0 << 4 << 44;
        QTest::newRow("Critical at 70 %") << 7 << 4 << 51;
        QTest::newRow("Lowest at 70 %") << 7 << 0 << 7;
        QTest::newRow("Lowest at 100 %") << 10 << 0 << 10;
        QTest::newRow("High at 50 %") << 5 << 3 << 38;
    }

    void pickingAPriorityShowsItsPicture() {
        QFETCH(int, progress);
        QFETCH(int, item);
        QFETCH(int, picture);
        plan->Task().Progress = progress;
        auto dialog = OpenDialog();
        // setCurrentIndex in code is no user pick, so cbPriorityChange is called by hand to act as
        // one.
        dialog->cbPriority->setCurrentIndex(item);
        dialog->cbPriorityChange();
        // The list's items are priorities 1 to 5, so item 4 (Critical) becomes shown priority 5.
        QCOMPARE(dialog->ShownPriority(), item + 1);
        QCOMPARE(dialog->ShownPictureIndex(), picture);
        // The task keeps its loaded priority 3 until the dialog is stored.
        QCOMPARE(plan->Task().Priority, 3);
    }

    void aPriorityPickedByKeyboardRedrawsThePicture() {
        plan->Task().Progress = 4;
        auto dialog = OpenDialog();
        // Assigning the item in code, as loading does, is no pick.
        dialog->cbPriority->setCurrentIndex(1);
        // The shown priority is still the loaded 3, so the picture stays Normal at 40 %.
        QCOMPARE(dialog->ShownPriority(), 3);
        QCOMPARE(dialog->ShownPictureIndex(), 26);  // Normal at 40 %
        // A key press in the list is a user pick, so the picture follows: End selects Critical,
        // giving 44 + 4 = 48, and Home selects Lowest, giving 0 + 4 = 4.
        QTest::keyClick(dialog->cbPriority, Qt::Key_End);
        QCOMPARE(dialog->cbPriority->currentText(), QString("Critical"));
        QCOMPARE(dialog->ShownPictureIndex(), 44 + 4);
        QTest::keyClick(dialog->cbPriority, Qt::Key_Home);
        QCOMPARE(dialog->ShownPictureIndex(), 0 + 4);
    }

    void picturesOutsideTheRanges_data() {
        QTest::addColumn<int>("progress");
        QTest::addColumn<int>("priority");
        QTest::addColumn<int>("picture");
        // Progress outside 0 to 10 is drawn at the nearest end, while a priority outside 1 to 5
        // has no picture at all, which is index -1.
        QTest::newRow("first") << 0 << 1 << 0;
        QTest::newRow("last") << 10 << 5 << 54;
        QTest::newRow("progress above 10: the full one") << 12 << 2 << 21;
        QTest::newRow("progress below 0: the empty one") << -1 << 2 << 11;
        QTest::newRow("priority 0: none") << 3 << 0 << -1;
        QTest::newRow("priority 6: none") << 3 << 6 << -1;
    }

    void picturesOutsideTheRanges() {
        QFETCH(int, progress);
        QFETCH(int, priority);
        QFETCH(int, picture);
        auto dialog = OpenDialog();
        // Calls the drawing step directly with the raw values, without passing through the bar or
        // the list.
        dialog->UpdatePicture(progress, priority);
        QCOMPARE(dialog->ShownPictureIndex(), picture);
        // An index of -1 leaves the picture empty, and any valid index leaves a picture in place.
        QCOMPARE(dialog->Image1->pixmap().isNull(), picture < 0);
    }

    // Assigning a shown value redraws the picture at once: Critical at 20 % is 44 + 2 = 46, then
    // Critical at 90 % is 44 + 9 = 53.
    void shownValuesRedrawWhenAssigned() {
        auto dialog = OpenDialog();
        dialog->SetShownPriority(5);
        QCOMPARE(dialog->ShownPictureIndex(), 46);  // Critical at 20 %
        dialog->SetShownProgress(9);
        QCOMPARE(dialog->ShownPictureIndex(), 53);
        QCOMPARE(dialog->ShownProgress(), 9);
    }

    void progressOutsideTheRangeShowsAndStoresTheNearestEnd_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<int>("picture");  // at Normal priority
        // Above 10 the bar sits at 10, which is 100 % and Normal's last picture, 22 + 10 = 32;
        // below 0 it sits at 0, with an empty hint and picture 22.
        QTest::newRow("20") << 20 << 10 << "100 %" << 32;
        QTest::newRow("11") << 11 << 10 << "100 %" << 32;
        QTest::newRow("-3") << -3 << 0 << "" << 22;
    }

    void progressOutsideTheRangeShowsAndStoresTheNearestEnd() {
        QFETCH(int, stored);
        QFETCH(int, shown);
        QFETCH(QString, hint);
        QFETCH(int, picture);
        plan->Task().Progress = stored;
        auto dialog = OpenDialog();
        QCOMPARE(dialog->TrackBar1->value(), shown);
        QCOMPARE(dialog->TrackBar1->toolTip(), hint);
        QCOMPARE(dialog->lblProgress->text(), QString::number(shown * 10) + "%");
        QCOMPARE(dialog->ShownPictureIndex(), picture);
        // The value stored back is the one the bar shows, so a progress outside the range is
        // pulled to the nearest end on OK.
        PressOkAndStore(*dialog);
        QCOMPARE(plan->Task().Progress, shown);
    }

    void priorityOutsideTheRangeSelectsNothingAndIsKept_data() {
        QTest::addColumn<int>("stored");
        // Each row is outside 1 to 5, so the list shows no item.
        QTest::newRow("0") << 0;
        QTest::newRow("6") << 6;
        QTest::newRow("-1") << -1;
    }

    void priorityOutsideTheRangeSelectsNothingAndIsKept() {
        QFETCH(int, stored);
        plan->Task().Priority = stored;
        auto dialog = OpenDialog();
        // With no item selected, currentIndex is -1 and no picture is shown.
        QCOMPARE(dialog->cbPriority->currentIndex(), -1);
        QCOMPARE(dialog->ShownPictureIndex(), -1);
        QVERIFY(dialog->Image1->pixmap().isNull());
        PressOkAndStore(*dialog);
        // With no item picked, the stored priority stays as loaded, even though it lies outside 1
        // to 5.
        QCOMPARE(plan->Task().Priority, stored);
        // Only the progress marks the folders; the rejected priority does not.
        QCOMPARE(plan->marker.calls, plan->MarkingPass(stored, 2));
        // The file is written even though the priority was left as loaded.
        QVERIFY(plan->FileSaved());
    }

    void okMarksTwiceProgressFirstAndSaves_data() {
        QTest::addColumn<int>("progress");
        QTest::addColumn<int>("item");
        // The "unchanged" row keeps progress 2 and item 2 (priority 3); marks and the save are
        // still expected, so the dialog marks even when nothing changed.
        QTest::newRow("changed") << 7 << 4;
        QTest::newRow("unchanged") << 2 << 2;
    }

    void okMarksTwiceProgressFirstAndSaves() {
        QFETCH(int, progress);
        QFETCH(int, item);
        auto dialog = OpenDialog();
        // Each control is changed before OK, and the list pick goes through cbPriorityChange so
        // the new priority counts.
        dialog->TrackBar1->setValue(progress);
        dialog->cbPriority->setCurrentIndex(item);
        dialog->cbPriorityChange();
        dialog->edtName->setText("Final draft");
        dialog->Button2->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(!dialog->isVisible());
        dialog->StoreTask();

        // The expected marks are two passes: first with the old priority 3 and the new progress,
        // then with the new priority, item + 1, and that progress.
        std::vector<std::string> expected = plan->MarkingPass(3, progress);
        for (const std::string& call : plan->MarkingPass(item + 1, progress)) expected.push_back(call);
        QCOMPARE(plan->marker.calls, expected);

        // A second manager reads the saved file, which shows what reached the disk and not just
        // what changed in memory.
        TSFProjectManager reread;
        reread.FileName = plan->manager.FileName;
        reread.Load();
        std::string projectId;
        // Finds the task's project by the task's identifier, then looks up the project by index as
        // Plan does.
        QVERIFY(reread.FindTaskProject(plan->taskId, projectId));
        TSFProject& project = reread.Projects.Items(reread.Projects.IndexOfProjectOrTask(projectId));
        const TSFTask& saved = project.Tasks.Items(project.Tasks.IndexOfTask(plan->taskId));
        QCOMPARE(saved.TaskName, std::string("Final draft"));
        QCOMPARE(saved.Progress, progress);
        QCOMPARE(saved.Priority, item + 1);
        QCOMPARE(saved.Description, std::string("first line"));
    }

    void aBlankNameKeepsTheOldOne_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::string>("stored");
        // A name that is empty, or made only of spaces, tabs and control characters, keeps the old
        // name; any other name is stored exactly as typed, spaces around it included.
        QTest::newRow("cleared") << "" << std::string("Draft");
        QTest::newRow("only spaces") << "   " << std::string("Draft");
        QTest::newRow("tabs and control characters") << "\t\x01 \x7f" << std::string("Draft");
        QTest::newRow("surrounded by spaces") << "  New name  " << std::string("  New name  ");
        // The non-ASCII row checks that the name reaches the task as the same UTF-8 bytes.
        QTest::newRow("non-ASCII") << QString::fromUtf8("Übersicht") << std::string("Übersicht");
    }

    void aBlankNameKeepsTheOldOne() {
        QFETCH(QString, typed);
        QFETCH(std::string, stored);
        auto dialog = OpenDialog();
        dialog->edtName->setText(typed);
        PressOkAndStore(*dialog);
        QCOMPARE(plan->Task().TaskName, stored);
    }

    void descriptionLineBreaksAreStoredAsCrLf_data() {
        QTest::addColumn<std::string>("loaded");
        QTest::addColumn<std::string>("stored");
        // Any LF, CR or CR LF becomes CR LF. LF followed by CR counts as two breaks, so "\n\r"
        // turns into two CR LF pairs; other whitespace, such as a no-break space or a tab, passes
        // through unchanged.
        QTest::newRow("LF") << std::string("one\ntwo\n") << std::string("one\r\ntwo\r\n");
        QTest::newRow("CR") << std::string("one\rtwo") << std::string("one\r\ntwo");
        QTest::newRow("CR LF") << std::string("one\r\ntwo") << std::string("one\r\ntwo");
        QTest::newRow("LF CR is two") << std::string("one\n\rtwo") << std::string("one\r\n\r\ntwo");
        QTest::newRow("empty lines") << std::string("\n\none") << std::string("\r\n\r\none");
        QTest::newRow("no-break space and tab") << std::string("a\u00a0b\tc") << std::string("a\u00a0b\tc");
    }

    void descriptionLineBreaksAreStoredAsCrLf() {
        QFETCH(std::string, loaded);
        QFETCH(std::string, stored);
        plan->Task().Description = loaded;
        auto dialog = OpenDialog();
        // The description is not edited, so what is stored is only the loaded text passed through
        // the dialog.
        PressOkAndStore(*dialog);
        QCOMPARE(plan->Task().Description, stored);
    }

    void linesTypedInTheMemoAreStoredWithCrLf() {
        auto dialog = OpenDialog();
        // Moves to the end of the loaded "first line" so the typed lines follow it.
        dialog->Memo1->moveCursor(QTextCursor::End);
        QTest::keyClick(dialog->Memo1, Qt::Key_Return);
        QTest::keyClicks(dialog->Memo1, "second");
        // Shift+Return in a plain-text edit makes a line break inside the block rather than a new
        // block; it is stored as CR LF all the same.
        QTest::keyClick(dialog->Memo1, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(dialog->Memo1, "third");
        PressOkAndStore(*dialog);
        QCOMPARE(plan->Task().Description, std::string("first line\r\nsecond\r\nthird"));
    }

    // The date picker gives the day and the time picker gives the time of day, and the two are
    // joined into one stored value.
    void startAndEndJoinDateAndTimeOfDay() {
        auto dialog = OpenDialog();
        dialog->dtStart->setDate(QDate(2025, 3, 12));
        dialog->tmStart->setTime(QTime(8, 30));
        dialog->dtEnd->setDate(QDate(2025, 3, 1));
        dialog->tmEnd->setTime(QTime(17, 45));
        PressOkAndStore(*dialog);
        // Compared bit for bit, so a stray fraction left by the joining would fail.
        QCOMPARE_DATETIME(plan->Task().StartDate, At(2025, 3, 12, 8, 30));
        // An end before the start is taken as it stands.
        QCOMPARE_DATETIME(plan->Task().EndDate, At(2025, 3, 1, 17, 45));
    }

    // Unchecked, the reminder's pickers are greyed (Tab passes them by) and
    // show the end, where checking the box starts from.
    void aTaskWithoutAReminderShowsTheBoxUncheckedAndStoresNone() {
        // The plan's task has no reminder, which is stored as 0.
        auto dialog = OpenDialog();
        QVERIFY(!dialog->cbRemind->isChecked());
        QVERIFY(!dialog->dtRemind->isEnabled());
        QVERIFY(!dialog->tmRemind->isEnabled());
        // The unchecked pickers show the end from the plan, 2024-05-20 at 17:00.
        QCOMPARE(dialog->dtRemind->date(), QDate(2024, 5, 20));
        QCOMPARE(dialog->tmRemind->time(), QTime(17, 0));
        PressOkAndStore(*dialog);
        // With the box unchecked the reminder is stored as 0, meaning none.
        QCOMPARE(plan->Task().Reminder, 0.0);
    }

    void aReminderIsShownAndStoredAsChosen() {
        plan->Task().Reminder = At(2024, 5, 19, 8, 30);
        auto dialog = OpenDialog();
        QVERIFY(dialog->cbRemind->isChecked());
        QVERIFY(dialog->dtRemind->isEnabled());
        QCOMPARE(dialog->dtRemind->date(), QDate(2024, 5, 19));
        QCOMPARE(dialog->tmRemind->time(), QTime(8, 30));
        // Only the time is changed, so the stored reminder joins the loaded day with the new time.
        dialog->tmRemind->setTime(QTime(9, 45, 10));
        PressOkAndStore(*dialog);
        QCOMPARE_DATETIME(plan->Task().Reminder, At(2024, 5, 19, 9, 45, 10));
    }

    void uncheckingTheBoxRemovesTheReminder() {
        plan->Task().Reminder = At(2024, 5, 19, 8, 30);
        auto dialog = OpenDialog();
        // A click, unlike setChecked in code, acts as the user would, and the pickers turn grey at
        // once.
        dialog->cbRemind->click();
        QVERIFY(!dialog->dtRemind->isEnabled());
        PressOkAndStore(*dialog);
        // Unchecking stores 0 whatever the pickers still show.
        QCOMPARE(plan->Task().Reminder, 0.0);
    }

    // The quick choices check the box and follow the end as the dialog
    // shows it, changed or not.
    void quickChoicesRemindAtOrBeforeTheEndShown_data() {
        QTest::addColumn<bool>("dayBefore");
        QTest::addColumn<bool>("endChanged");
        QTest::addColumn<double>("expected");
        // At the end uses the end as shown; a day before moves back exactly one day and keeps the
        // time, so 2024-05-20 17:00 becomes 2024-05-19 17:00.
        QTest::newRow("at the end") << false << false << At(2024, 5, 20, 17, 0);
        QTest::newRow("a day before") << true << false << At(2024, 5, 19, 17, 0);
        QTest::newRow("at a changed end") << false << true << At(2024, 6, 1, 12, 0);
        QTest::newRow("a day before a changed end") << true << true << At(2024, 5, 31, 12, 0);
    }

    void quickChoicesRemindAtOrBeforeTheEndShown() {
        QFETCH(bool, dayBefore);
        QFETCH(bool, endChanged);
        QFETCH(double, expected);
        // An old reminder far from the end is loaded and then unchecked, so the button must both
        // check the box and replace the date.
        plan->Task().Reminder = At(2024, 1, 1, 0, 0);
        auto dialog = OpenDialog();
        dialog->cbRemind->setChecked(false);
        if (endChanged) {
            dialog->dtEnd->setDate(QDate(2024, 6, 1));
            dialog->tmEnd->setTime(QTime(12, 0));
        }
        (dayBefore ? dialog->btnRemindDayBefore : dialog->btnRemindAtEnd)->click();
        QVERIFY(dialog->cbRemind->isChecked());
        QVERIFY(dialog->dtRemind->isEnabled());
        PressOkAndStore(*dialog);
        QCOMPARE_DATETIME(plan->Task().Reminder, expected);
    }

    // 1850 falls before the model's day 0 of 1899-12-30, so its stored value is negative; the
    // result must still be the same bits as At gives.
    void datesBeforeThe20thCenturyAreJoinedByCalendar() {
        auto dialog = OpenDialog();
        dialog->dtStart->setDate(QDate(1850, 7, 4));
        dialog->tmStart->setTime(QTime(18, 0));
        PressOkAndStore(*dialog);
        QCOMPARE_DATETIME(plan->Task().StartDate, At(1850, 7, 4, 18, 0));
        // The decoded hour must come out as the 18 that was entered.
        QCOMPARE(DecodeDateTime(plan->Task().StartDate)->hour, 18);
    }

    void pickersHoldEveryDateTheyCanShow_data() {
        QTest::addColumn<TDateTime>("value");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        // The first three rows lie within the pickers' range and must survive the round trip to
        // the same bits; the last is the model's day 0, midnight on 1899-12-30.
        QTest::newRow("year 100") << At(100, 1, 1, 6, 0) << QDate(100, 1, 1) << QTime(6, 0);
        QTest::newRow("year 9999") << At(9999, 12, 31, 23, 59, 59) << QDate(9999, 12, 31) << QTime(23, 59, 59);
        QTest::newRow("1752, before the Gregorian switch in Britain")
            << At(1752, 9, 3, 12, 0) << QDate(1752, 9, 3) << QTime(12, 0);
        QTest::newRow("the model's day 0") << 0.0 << QDate(1899, 12, 30) << QTime(0, 0);
    }

    void pickersHoldEveryDateTheyCanShow() {
        QFETCH(TDateTime, value);
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        plan->Task().StartDate = value;
        auto dialog = OpenDialog();
        QCOMPARE(dialog->dtStart->date(), date);
        QCOMPARE(dialog->tmStart->time(), time);
        // Changing the time and back makes the date picker's date count.
        dialog->tmStart->setTime(time.addSecs(60));
        // The net change is nothing, yet it makes the start count as edited, so the value stored
        // comes from the pickers, not from the loaded value.
        dialog->tmStart->setTime(time);
        PressOkAndStore(*dialog);
        // A round trip through the pickers leaves each of these values unchanged.
        QCOMPARE_DATETIME(plan->Task().StartDate, value);
    }

    void datesThePickersCannotShowAreKeptUntilChanged_data() {
        QTest::addColumn<TDateTime>("value");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        // Earlier than the year 100 the pickers show 1 January 100, and past 9999 they show the
        // last millisecond of 31 December 9999, keeping the time of day where they can. A fraction
        // of a millisecond is not shown but is kept as stored.
        QTest::newRow("year 50") << At(50, 6, 1, 10, 0) << QDate(100, 1, 1) << QTime(10, 0);
        QTest::newRow("year 1") << At(1, 1, 1) << QDate(100, 1, 1) << QTime(0, 0);
        QTest::newRow("before year 1") << -700000.0 << QDate(100, 1, 1) << QTime(0, 0);
        QTest::newRow("after year 9999") << 3000000.0 << QDate(9999, 12, 31) << QTime(23, 59, 59, 999);
        QTest::newRow("a fraction of a millisecond")
            << At(2025, 3, 12, 8, 30) + 1e-10 << QDate(2025, 3, 12) << QTime(8, 30);
    }

    void datesThePickersCannotShowAreKeptUntilChanged() {
        QFETCH(TDateTime, value);
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        plan->Task().StartDate = value;
        // The end gets the same value but is changed below, so the two show the kept and the
        // replaced cases side by side.
        plan->Task().EndDate = value;
        auto dialog = OpenDialog();
        QCOMPARE(dialog->dtStart->date(), date);
        QCOMPARE(dialog->tmStart->time(), time);
        dialog->tmEnd->setTime(QTime(12, 0));
        PressOkAndStore(*dialog);
        // The start was never touched, so the original value is stored bit for bit, even if the
        // pickers could not show it.
        QCOMPARE_DATETIME(plan->Task().StartDate, value);
        // The end was changed, so it is rebuilt from the date the picker shows and the new time of
        // 12:00.
        QCOMPARE_DATETIME(plan->Task().EndDate,
                          EncodeDateTime({date.year(), date.month(), date.day(), 12, 0, 0, 0}));
    }

    void anUnknownTaskLeavesTheDialogAndThePlanAlone_data() {
        QTest::addColumn<std::string>("taskId");
        // A fresh identifier matches no task, the empty string matches nothing, and the project's
        // identifier names a project rather than a task.
        QTest::newRow("unknown") << NewIdentifier();
        QTest::newRow("empty") << std::string();
        QTest::newRow("a project's identifier") << std::string("project");
    }

    void anUnknownTaskLeavesTheDialogAndThePlanAlone() {
        QFETCH(std::string, taskId);
        // The project's identifier is only known once Plan exists, so the row carries a
        // placeholder word that is swapped for it here.
        if (taskId == "project") taskId = plan->projectId;
        // Today's date is read before and after opening, so the check still holds if midnight
        // passes in between.
        const QDate before = QDate::currentDate();
        auto dialog = OpenDialog(taskId);
        // The dialog keeps the identifier it was given, even one that matched no task.
        QCOMPARE(dialog->TaskID(), taskId);
        QCOMPARE(dialog->edtName->text(), QString());
        QCOMPARE(dialog->TrackBar1->value(), 0);
        QCOMPARE(dialog->TrackBar1->toolTip(), QString());
        QCOMPARE(dialog->cbPriority->currentText(), QString("Normal"));
        QVERIFY(dialog->dtStart->date() >= before && dialog->dtStart->date() <= QDate::currentDate());
        QCOMPARE(dialog->Memo1->toPlainText(), QString());
        // The dialog keeps its defaults: an empty name, progress 0, Normal in the list, today as
        // the start, and no picture.
        QCOMPARE(dialog->ShownPictureIndex(), -1);

        dialog->edtName->setText("Other");
        dialog->TrackBar1->setValue(9);
        // Even after edits, storing for an unknown task marks no folder, writes no file and leaves
        // the plan's real task as loaded.
        PressOkAndStore(*dialog);
        QCOMPARE(plan->marker.calls, std::vector<std::string>{});
        QVERIFY(!plan->FileSaved());
        QCOMPARE(plan->Task().TaskName, std::string("Draft"));
        QCOMPARE(plan->Task().Progress, 2);
    }

    // No save is told of either: none was made.
    void aTaskDeletedWhileTheDialogIsOpenIsNotWritten() {
        auto dialog = OpenDialog();
        // Marks made by the deletion itself are cleared, so only what storing does is checked.
        plan->Project().DeleteTask(plan->taskId, nullptr, plan->marker);  // a task without children: nothing to ask
        plan->marker.calls.clear();
        const TaskStoreOutcome stored = PressOkAndStore(*dialog);
        // The outcome says no save was made, and nothing was marked or written.
        QVERIFY(!stored.saved);
        QCOMPARE(plan->marker.calls, std::vector<std::string>{});
        QVERIFY(!plan->FileSaved());
    }

    void cancellingLeavesTaskFileAndFoldersUntouched_data() {
        QTest::addColumn<bool>("byCloseBox");
        QTest::newRow("Cancel") << false;
        QTest::newRow("close box") << true;
    }

    void cancellingLeavesTaskFileAndFoldersUntouched() {
        QFETCH(bool, byCloseBox);
        // Saves once so a file exists, and its bytes can be compared after cancelling.
        plan->manager.Save();
        const std::string fileBefore = test::ReadBytes(plan->manager.FileName);
        auto dialog = OpenDialog();
        // The spy counts finished signals, so a dialog that closed twice, or not at all, would
        // fail.
        QSignalSpy finished(dialog.get(), &QDialog::finished);
        dialog->show();
        dialog->edtName->setText("Changed");
        dialog->TrackBar1->setValue(9);
        dialog->cbPriority->setCurrentIndex(0);
        dialog->cbPriorityChange();
        dialog->dtStart->setDate(QDate(2030, 1, 1));
        dialog->tmStart->setTime(QTime(1, 2));
        dialog->dtEnd->setDate(QDate(2030, 1, 2));
        dialog->tmEnd->setTime(QTime(3, 4));
        dialog->Memo1->setPlainText("changed");
        // close() returns true when the dialog lets itself close, which is what the close box
        // does.
        if (byCloseBox)
            QVERIFY(dialog->close());
        else
            dialog->Button1->click();
        QCOMPARE(finished.count(), 1);
        // Both ways out end with Rejected.
        QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
        QVERIFY(!dialog->isVisible());

        // No StoreTask is called on this path, so the task, the file and the folders all stay as
        // they were before the dialog opened.
        const TSFTask& task = plan->Task();
        QCOMPARE(task.TaskName, std::string("Draft"));
        QCOMPARE(task.Progress, 2);
        QCOMPARE(task.Priority, 3);
        QCOMPARE(task.Description, std::string("first line"));
        QCOMPARE_DATETIME(task.StartDate, At(2024, 5, 6, 9, 15));
        QCOMPARE_DATETIME(task.EndDate, At(2024, 5, 20, 17, 0));
        QCOMPARE(test::ReadBytes(plan->manager.FileName), fileBefore);
        QCOMPARE(plan->marker.calls, std::vector<std::string>{});
    }

    void keys_data() {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<int>("key");
        // Other outcomes are the dialog result that finished carries: Accepted for OK, Rejected
        // for Cancel.
        QTest::addColumn<int>("outcome");  // -1: the dialog stays open
        const int stays = -1;
        const int ok = QDialog::Accepted;
        const int cancel = QDialog::Rejected;
        // Enter accepts from any single-line control because OK is the default button; on a
        // focused Cancel, Enter presses Cancel instead.
        QTest::newRow("Enter in the name") << QByteArray("edtName") << int(Qt::Key_Return) << ok;
        QTest::newRow("keypad Enter in the name") << QByteArray("edtName") << int(Qt::Key_Enter) << ok;
        QTest::newRow("Enter on the bar") << QByteArray("TrackBar1") << int(Qt::Key_Return) << ok;
        QTest::newRow("Enter in the priority") << QByteArray("cbPriority") << int(Qt::Key_Return) << ok;
        QTest::newRow("Enter in the start date") << QByteArray("dtStart") << int(Qt::Key_Return) << ok;
        QTest::newRow("Enter in the start time") << QByteArray("tmStart") << int(Qt::Key_Return) << ok;
        QTest::newRow("Enter in the end date") << QByteArray("dtEnd") << int(Qt::Key_Return) << ok;
        QTest::newRow("Enter in the end time") << QByteArray("tmEnd") << int(Qt::Key_Return) << ok;
        QTest::newRow("Enter on OK") << QByteArray("Button2") << int(Qt::Key_Return) << ok;
        QTest::newRow("Enter on a focused Cancel") << QByteArray("Button1") << int(Qt::Key_Return) << cancel;
        // In the memo Enter starts a new line, and Escape closes the dialog from none of the three
        // controls tried.
        QTest::newRow("Enter in the memo") << QByteArray("Memo1") << int(Qt::Key_Return) << stays;
        QTest::newRow("Escape in the name") << QByteArray("edtName") << int(Qt::Key_Escape) << stays;
        QTest::newRow("Escape in the memo") << QByteArray("Memo1") << int(Qt::Key_Escape) << stays;
        QTest::newRow("Escape on Cancel") << QByteArray("Button1") << int(Qt::Key_Escape) << stays;
    }

    void keys() {
        QFETCH(QByteArray, control);
        QFETCH(int, key);
        QFETCH(int, outcome);
        auto dialog = OpenDialog();
        QSignalSpy finished(dialog.get(), &QDialog::finished);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QWidget* widget = Control(*dialog, control);
        // The key goes to whatever widget has the focus after setFocus, which may be a child of
        // the control.
        widget->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        if (outcome < 0) {
            QCOMPARE(finished.count(), 0);
            QVERIFY(dialog->isVisible());
        } else {
            QCOMPARE(finished.count(), 1);
            QCOMPARE(finished.at(0).at(0).toInt(), outcome);
        }
    }

    // The loaded description is one block; Return at its end adds a second, and the dialog stays
    // open.
    void enterInTheMemoStartsANewLine() {
        auto dialog = OpenDialog();
        dialog->show();
        dialog->Memo1->moveCursor(QTextCursor::End);
        QTest::keyClick(dialog->Memo1, Qt::Key_Return);
        QCOMPARE(dialog->Memo1->blockCount(), 2);
        QVERIFY(dialog->isVisible());
    }

    // The user's edits are stored and saved whatever the marking does; every
    // folder is tried, and the caller hears of those that failed.
    void aFolderThatCannotBeMarkedLosesNoEdit() {
        // Name, description and progress are all changed, so every kind of edit must reach the
        // file.
        auto dialog = OpenDialog();
        dialog->edtName->setText("Renamed");
        dialog->Memo1->setPlainText("new notes");
        dialog->TrackBar1->setValue(6);
        // The recorder fails on folderA, so each of the two passes marks only folderB, and the
        // recorded calls are folderB twice with priority 3 and progress 6.
        plan->marker.failingFolder = plan->folderA;
        const TaskStoreOutcome stored = PressOkAndStore(*dialog);
        // The outcome names folderA once, with its message, while the save itself succeeds.
        QCOMPARE(stored.markingFailures.Items(),
                 (std::vector<MarkingFailure>{{plan->folderA, "Unable to write to " + plan->folderA}}));
        QVERIFY(stored.saved && !stored.saved->failure);
        QCOMPARE(plan->marker.calls, std::vector<std::string>({test::SetIconCall(plan->folderB, plan->taskId, 3, 6),
                                                                test::SetIconCall(plan->folderB, plan->taskId, 3, 6)}));
        TSFProjectManager saved;
        saved.FileName = plan->manager.FileName;
        saved.Load();
        // The reloaded file holds one project with one task, so index 0 reaches it.
        const TSFTask& task = saved.Projects.Items(0).Tasks.Items(0);
        QCOMPARE(task.TaskName, std::string("Renamed"));
        QCOMPARE(task.Description, std::string("new notes"));
        QCOMPARE(task.Progress, 6);
    }

    // The caller hears of both failures: the save's does not hide the
    // folders that could not be marked, and the edits stay in the plan.
    void aFailedSaveReachesTheCallerWithItsCause() {
        auto dialog = OpenDialog();
        // The file name points into a folder that does not exist, so the save cannot lock its
        // file.
        const std::string fileName = plan->disk / "missing/Fennquill.xml";
        plan->manager.FileName = fileName;
        // The marker also fails on folderB, so the outcome carries both the save failure and one
        // marking failure.
        plan->marker.failingFolder = plan->folderB;
        dialog->TrackBar1->setValue(6);
        const TaskStoreOutcome stored = PressOkAndStore(*dialog);
        QVERIFY(stored.saved && stored.saved->failure);
        const std::string& cause = stored.saved->failure->cause;
        // The cause starts with the lock file's name in quotes, followed by the reason the lock
        // failed.
        QVERIFY2(cause.starts_with("Unable to lock \"" + PlanStore::LockFileOf(fileName) + "\": "), cause.c_str());
        QCOMPARE(stored.markingFailures.Items(),
                 (std::vector<MarkingFailure>{{plan->folderB, "Unable to write to " + plan->folderB}}));
        // The failed save does not undo the edit: the task in memory holds the new progress.
        QCOMPARE(plan->Task().Progress, 6);
    }
};

}  // namespace fq

FQ_GUI_TEST_MAIN(fq::TaskDialogTest)

#include "TaskDialogTest.moc"
