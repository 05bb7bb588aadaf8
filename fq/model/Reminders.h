#pragma once
// When the plan's reminders come due: which to show now, which came due
// while nothing watched, and when to look next. A reminder is a task's
// Reminder time; it is shown once (ShownReminders.h), and moving it (a
// snooze, an edit) makes it a new one.
#include <optional>
#include <string>
#include <vector>

#include "ShownReminders.h"
#include "uProject.h"

namespace fq {

// What a notification of a reminder tells.
struct DueReminder {
    std::string taskId;
    std::string taskName;
    TDateTime end = 0;
    int progress = 0;  // tenths
    TDateTime reminder = 0;
    // Its time passed before the watching began (nothing ran then).
    bool missed = false;
};

// The reminders of unfinished tasks whose time is at or before now and that
// were not shown yet, earliest first. Those whose time is before
// watchingSince are the missed ones. A task below full progress only: a
// finished task reminds of nothing.
std::vector<DueReminder> DueReminders(const TSFProjectCollection& plan, const ShownReminders& shown,
                                      TDateTime watchingSince, TDateTime now);

// The earliest time after now at which a reminder of an unfinished task
// comes due; nothing when no reminder is ahead.
std::optional<TDateTime> NextReminderTime(const TSFProjectCollection& plan, TDateTime now);

// Moves the reminder of the task with this identifier (every task of it) to
// until. False when the plan holds no such task.
bool SnoozeReminder(TSFProjectCollection& plan, const std::string& taskId, TDateTime until);

// The notification's title and text: the task's name; its end, progress
// and, for a missed one, when it was due.
std::string ReminderSummary(const DueReminder& reminder);
std::string ReminderBody(const DueReminder& reminder);

}  // namespace fq
