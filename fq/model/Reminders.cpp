/*
 * Answers which reminders are due now and when the next one comes, by walking every task of every
 * project in plan order, and moves a task's reminder and builds the text a notification shows. A
 * reminder is told apart by its task's identifier together with its time, so a moved one is due
 * again.
 */
#include "Reminders.h"

#include <algorithm>

#include "DateTime.h"
#include "StatusIconIndex.h"

namespace fq {
namespace {

bool Unfinished(const TSFTask& task) { return task.Progress < fennquill::kFullProgress; }

template <class Visit>
void ForEachTask(const TSFProjectCollection& plan, Visit visit) {
    for (int p = 0; p < plan.Count(); ++p) {
        const TSFTaskCollection& tasks = plan.Items(p).Tasks;
        for (int t = 0; t < tasks.Count(); ++t) visit(tasks.Items(t));
    }
}

}  // namespace

std::vector<DueReminder> DueReminders(const TSFProjectCollection& plan, const ShownReminders& shown,
                                      TDateTime watchingSince, TDateTime now) {
    std::vector<DueReminder> due;
    ForEachTask(plan, [&](const TSFTask& task) {
        // A Reminder of 0 is no reminder; one later than now is not due yet; a shown reminder is
        // held with its time, so the same task comes back once its Reminder moves.
        if (task.Reminder == 0 || task.Reminder > now || !Unfinished(task) || shown.Holds(task.ID, task.Reminder)) return;
        due.push_back({task.ID, task.TaskName, task.EndDate, task.Progress, task.Reminder, task.Reminder < watchingSince});
    });
    // A stable sort keeps tasks with the same reminder time in the plan's order.
    std::stable_sort(due.begin(), due.end(), [](const DueReminder& a, const DueReminder& b) { return a.reminder < b.reminder; });
    return due;
}

std::optional<TDateTime> NextReminderTime(const TSFProjectCollection& plan, TDateTime now) {
    std::optional<TDateTime> next;
    ForEachTask(plan, [&](const TSFTask& task) {
        // Only times strictly after now count, so a reminder due at now itself is left to
        // DueReminders.
        if (task.Reminder > now && Unfinished(task) && (!next || task.Reminder < *next)) next = task.Reminder;
    });
    return next;
}

bool SnoozeReminder(TSFProjectCollection& plan, const std::string& taskId, TDateTime until) {
    bool found = false;
    for (int p = 0; p < plan.Count(); ++p) {
        TSFTaskCollection& tasks = plan.Items(p).Tasks;
        for (int t = 0; t < tasks.Count(); ++t) {
            // No stop at the first match: every task carrying this identifier is moved, finished
            // or not.
            if (tasks.Items(t).ID != taskId) continue;
            tasks.Items(t).Reminder = until;
            found = true;
        }
    }
    return found;
}

std::string ReminderSummary(const DueReminder& reminder) { return reminder.taskName; }

std::string ReminderBody(const DueReminder& reminder) {
    std::string body = "Ends " + DateTimeToText(reminder.end) + ", " +
                       std::to_string(std::clamp(reminder.progress, 0, fennquill::kFullProgress) * 10) + " % done";
    if (reminder.missed) body += "\nMissed reminder of " + DateTimeToText(reminder.reminder);
    return body;
}

}  // namespace fq
