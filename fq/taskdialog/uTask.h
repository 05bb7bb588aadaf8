#pragma once
// The modal dialog "Task Properties": one task's name, progress, priority,
// start and end, description, reminder and repeating, with the status
// picture of its priority and progress.
//
// Callers set TaskID, call LoadTask, show the dialog modally and call
// StoreTask when it was accepted. The dialog keeps only the identifier: both
// operations look the task up again, and do nothing when it is not there.
#include <QDialog>
#include <optional>
#include <string>

#include "DateTimePickerPair.h"
#include "Overdue.h"
#include "PlanStore.h"
#include "ReminderPicker.h"
#include "RepeatGroup.h"
#include "StatusPictureList.h"
#include "uProject.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTimeEdit;

namespace fq {

// What storing a task came to besides the task itself.
struct TaskStoreOutcome {
    // Empty when the plan holds no such task: nothing was stored or saved.
    std::optional<SaveOutcome> saved;
    // The folders that could not be marked; empty when every folder was.
    MarkingFailures markingFailures;
};

class TfrmTask : public QDialog {
    Q_OBJECT
public:
    // The task is read from the store's plan, and saved through the store;
    // its folders are marked with marker. The clock tells whether the end shown has passed: the label "End" and
    // the end's pickers then turn dark red with the tooltip "Overdue since"
    // the end, while the progress shown is below complete.
    TfrmTask(PlanStore& store, FolderMarker& marker, QWidget* parent = nullptr, Clock clock = Now);

    void SetTaskID(const std::string& id);
    const std::string& TaskID() const;

    // Fills the controls from the task; an unknown TaskID leaves them as they are.
    void LoadTask();
    // Writes the controls into the task, progress before priority (each marks
    // the task's folders again) and after the rest, so that a repeating task
    // set to 100 % rolls on from the dates and rule shown; then saves the
    // project file. Folders that cannot be marked do not stop it: everything
    // is stored and saved, and the outcome names them beside the save's own.
    TaskStoreOutcome StoreTask();
    // Writes the controls into the task as StoreTask does, without saving:
    // the folders that could not be marked; nothing when there is no such task.
    [[nodiscard]] std::optional<MarkingFailures> ApplyToTask();

    int ShownPriority() const;
    void SetShownPriority(int value);
    int ShownProgress() const;
    void SetShownProgress(int value);

    // Shows the status picture of priority and progress. A progress outside
    // 0..10 shows the nearer end; a priority outside 1..5 shows no picture.
    void UpdatePicture(int progress, int priority);
    // The status picture Image1 shows, or -1 when it shows none.
    int ShownPictureIndex() const;
    // Whether the end and progress shown make the task overdue.
    bool ShowsOverdue() const { return showsOverdue_; }

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* lblProgress = nullptr;  // the progress in percent
    QLineEdit* edtName = nullptr;
    QSlider* TrackBar1 = nullptr;
    QComboBox* cbPriority = nullptr;
    QDateEdit* dtStart = nullptr;
    QTimeEdit* tmStart = nullptr;
    QDateEdit* dtEnd = nullptr;
    QTimeEdit* tmEnd = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QCheckBox* cbRemind = nullptr;
    QDateEdit* dtRemind = nullptr;
    QTimeEdit* tmRemind = nullptr;
    QPushButton* btnRemindAtEnd = nullptr;
    QPushButton* btnRemindDayBefore = nullptr;
    RepeatGroup* grpRepeat = nullptr;
    QPushButton* Button1 = nullptr;  // Cancel
    QPushButton* Button2 = nullptr;  // OK, the default button

public slots:
    // The bar moved: its hint tells the percentage, the picture follows.
    void TrackBar1Change();
    // The user picked a priority: the picture follows.
    void cbPriorityChange();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void SetUpWindow();
    void CreateControls();
    void SetTabOrder();
    void MoveToScreenCentre();
    TSFTask* FindTask();
    void UpdateOverdue();

    PlanStore& store_;
    FolderMarker& marker_;
    std::string taskId_;
    int shownPriority_ = 0;
    int shownProgress_ = 0;
    int shownPictureIndex_ = -1;
    const StatusPictureList statusPictures_;
    DateTimePickerPair start_;
    DateTimePickerPair end_;
    ReminderPicker reminder_;
    const Clock clock_;
    bool showsOverdue_ = false;
};

}  // namespace fq
