#pragma once
// The task dialog's reminder: the check box "Remind me" and the date and
// time to remind at, with two quick choices, "At the end" and "A day
// before" the end the dialog shows.
#include <QObject>

#include <functional>

#include "DateTimePickerPair.h"
#include "uProject.h"

class QCheckBox;
class QPushButton;

namespace fq {

class ReminderPicker : public QObject {
    Q_OBJECT
public:
    // end tells the end the dialog shows now.
    ReminderPicker(QWidget* parent, std::function<TDateTime()> end);

    QCheckBox* CheckBox() const { return remind_; }
    QDateEdit* DatePicker() const { return when_.DatePicker(); }
    QTimeEdit* TimePicker() const { return when_.TimePicker(); }
    QPushButton* AtTheEndButton() const { return atTheEnd_; }
    QPushButton* DayBeforeButton() const { return dayBefore_; }

    // Lays the controls out in two rows from left, top: the box and the
    // quick choices, then the date and time below the dialog's other
    // pickers.
    void Place(int left, int top);

    // A task without a reminder (0) shows the box unchecked and, greyed,
    // the end as the time to remind at once it is checked.
    void Show(TDateTime reminder, TDateTime end);
    // The time shown while the box is checked; 0 (none) otherwise.
    TDateTime Value() const;

private:
    void RemindAt(TDateTime when);
    void EnablePickers();

    QCheckBox* remind_;
    DateTimePickerPair when_;
    QPushButton* atTheEnd_;
    QPushButton* dayBefore_;
    std::function<TDateTime()> end_;
};

}  // namespace fq
