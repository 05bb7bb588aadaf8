/*
 * Keeps a check box, a date and time picker pair and two quick-choice buttons, all created on the
 * dialog's widget. Each button asks the end callback for the end at the moment it is pressed,
 * writes a time into the pair and checks the box. Checking the box enables the pickers, and Value
 * reads the pair only while the box is checked.
 */
#include "ReminderPicker.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace fq {

ReminderPicker::ReminderPicker(QWidget* parent, std::function<TDateTime()> end)
    : QObject(parent), remind_(new QCheckBox("Remind me", parent)), when_(parent),
      atTheEnd_(new QPushButton("At the end", parent)), dayBefore_(new QPushButton("A day before", parent)),
      end_(std::move(end)) {
    atTheEnd_->setAutoDefault(false);
    dayBefore_->setAutoDefault(false);
    atTheEnd_->setToolTip("Remind me when the task ends");
    dayBefore_->setToolTip("Remind me a day before the task ends");
    connect(remind_, &QCheckBox::toggled, this, &ReminderPicker::EnablePickers);
    connect(atTheEnd_, &QPushButton::clicked, this, [this] { RemindAt(end_()); });
    connect(dayBefore_, &QPushButton::clicked, this, [this] { RemindAt(end_() - 1.0); });
    // The box starts unchecked and toggled fires only on a change, so the pickers are greyed here
    // explicitly.
    EnablePickers();
}

void ReminderPicker::Place(int left, int top) {
    remind_->setGeometry(left, top + 2, 100, 21);
    atTheEnd_->setGeometry(left + 104, top, 75, 23);
    dayBefore_->setGeometry(left + 184, top, 75, 23);
    when_.DatePicker()->setGeometry(left + 40, top + 28, 113, 21);
    when_.TimePicker()->setGeometry(left + 160, top + 28, 97, 21);
}

void ReminderPicker::Show(TDateTime reminder, TDateTime end) {
    when_.Show(reminder != 0 ? reminder : end);
    // setChecked emits toggled only when the state changes, so EnablePickers runs again to match
    // the pickers to the box in every case.
    remind_->setChecked(reminder != 0);
    EnablePickers();
}

TDateTime ReminderPicker::Value() const { return remind_->isChecked() ? when_.Value() : 0; }

void ReminderPicker::RemindAt(TDateTime when) {
    when_.Show(when);
    // Checking the box after showing the time also enables the pickers, through the toggled
    // connection.
    remind_->setChecked(true);
}

void ReminderPicker::EnablePickers() {
    when_.DatePicker()->setEnabled(remind_->isChecked());
    when_.TimePicker()->setEnabled(remind_->isChecked());
}

}  // namespace fq
