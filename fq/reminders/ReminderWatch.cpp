/*
 * Finds reminders in the plan file, shows the ones that are due, and handles the user's answers to
 * them. Look is the one pass that the timer, the plan file watcher, Start and a finished snooze
 * all call. Each pass reads the plan afresh, sets the single-shot timer for the next reminder, and
 * then shows what is due. Reminders already shown are noted in a file beside the plan, so the same
 * reminder is not offered twice. Look uses the notifier that Start makes, so Start must run before
 * anything else.
 */
#include "ReminderWatch.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "PlanStore.h"
#include "TaskLaunch.h"

namespace fq {
namespace {

// TDateTime counts days here, as the day's snooze of 1.0 shows, so an hour is a 24th of one and a
// millisecond an 86,400,000th.
constexpr TDateTime kHour = 1.0 / 24.0;
constexpr TDateTime kMillisecond = 1.0 / 86'400'000.0;
// The timer is set again at least this often, so that a clock put forward
// (or a machine woken from sleep) is noticed.
constexpr std::chrono::milliseconds kLongestWait = std::chrono::hours(1);
// A reminder no notification server took is offered again after this, and
// a watch that leaves the reminders to another asks again after this.
constexpr std::chrono::milliseconds kRetryWait = std::chrono::minutes(1);

}  // namespace

ReminderWatch::ReminderWatch(const std::string& planFile, ReminderWatchServices services, QObject* parent)
    : QObject(parent), planFile_(planFile), shownFile_(ShownRemindersFileOf(planFile)), services_(std::move(services)) {
    // WaitForNext sets the timer again on every pass, so one shot at a time is enough; the precise
    // type keeps a reminder from firing late by the timer's slack.
    next_.setSingleShot(true);
    next_.setTimerType(Qt::PreciseTimer);
    connect(&next_, &QTimer::timeout, this, &ReminderWatch::Look);
}

void ReminderWatch::Start() {
    notifier_ = services_.makeNotifier(
        [this](const std::string& taskId, ReminderAnswer answer) { Answer(taskId, answer); });
    // Taken once, before the first pass, and given to DueReminders on every pass after.
    watchingSince_ = services_.clock();
    // Made only after the notifier and watchingSince_ exist, because its callback runs Look, which
    // needs both.
    planWatcher_ = std::make_unique<PlanFileWatcher>(planFile_, [this] { Look(); });
    Look();
}

void ReminderWatch::Look() {
    // Another shows the reminders now: the plan is not even read, and
    // whether it still does is asked again in a while.
    if (!services_.mayShow()) {
        // Starting an active QTimer restarts it, so this one-minute wait replaces any wait for a
        // reminder.
        next_.start(kRetryWait);
        return;
    }
    TSFProjectManager plan;
    plan.FileName = planFile_;
    try {
        plan.Load();
    } catch (const ProjectFileError& error) {
        services_.report(std::string("The plan could not be read for its reminders: ") + error.what());
        // The next try comes within the longest wait, or sooner if the file watcher sees the plan
        // change.
        next_.start(kLongestWait);
        return;
    }
    const TDateTime now = services_.clock();
    // Runs before ShowDue, so that ShowDue's one-minute retry is weighed against this timer; in
    // the other order, this call would overwrite the retry.
    WaitForNext(plan.Projects, now);
    ShowDue(plan.Projects, now);
}

void ReminderWatch::ShowDue(const TSFProjectCollection& plan, TDateTime now) {
    ShownRemindersReading reading = ReadShownReminders(shownFile_);
    // The problem is reported, and the pass goes on with whatever reading.shown holds.
    if (reading.problem) services_.report("The reminders shown before are not known: " + *reading.problem);
    // Kept so the file is written only when the set of shown reminders changed.
    const std::string before = reading.shown.Text();
    bool unshown = false;
    for (const DueReminder& reminder : DueReminders(plan, reading.shown, watchingSince_, now)) {
        if (const std::optional<std::string> failure = notifier_->Show(reminder)) {
            services_.report("A reminder could not be shown: " + *failure);
            unshown = true;
        } else {
            // Only a reminder that was shown is noted; a failed one stays unnoted, so the next
            // pass offers it again.
            reading.shown.Add(reminder.taskId, reminder.reminder);
        }
    }
    // The retry is set only if it shortens the wait. With the next reminder 20 s away, that timer
    // stays; with it 2 h away, or no timer running, the next pass comes in one minute (60000 ms).
    if (unshown && (!next_.isActive() || next_.remainingTime() > kRetryWait.count())) next_.start(kRetryWait);
    // Drops notes for reminders the plan does not hold, so the file follows the plan.
    reading.shown.KeepOnlyThoseOf(plan);
    if (reading.shown.Text() == before) return;
    if (const std::optional<std::string> failure = WriteShownReminders(shownFile_, reading.shown))
        services_.report("The reminders shown could not be noted: " + *failure);
}

void ReminderWatch::WaitForNext(const TSFProjectCollection& plan, TDateTime now) {
    const std::optional<TDateTime> next = NextReminderTime(plan, now);
    if (!next) {
        // With no reminder ahead, only a change to the plan file starts another pass.
        next_.stop();
        return;
    }
    // The gap in days is divided by a millisecond and rounded up, so the timer never fires early;
    // a gap of 1.2 ms gives 2 ms. The clamp makes a past reminder fire at once, and a far one wait
    // at most an hour before the timer is set again.
    const auto wait = std::chrono::milliseconds(static_cast<long long>(std::ceil((*next - now) / kMillisecond)));
    next_.start(std::clamp(wait, std::chrono::milliseconds(0), kLongestWait));
}

void ReminderWatch::Answer(const std::string& taskId, ReminderAnswer answer) {
    switch (answer) {
        case ReminderAnswer::Open: return Open(taskId);
        // Snoozes count from now, not from the reminder's time; a day is 1.0.
        case ReminderAnswer::SnoozeHour: return Snooze(taskId, services_.clock() + kHour);
        case ReminderAnswer::SnoozeDay: return Snooze(taskId, services_.clock() + 1.0);
    }
}

void ReminderWatch::Open(const std::string& taskId) {
    const std::string program = fennquill::RegisteredProgram();
    // An empty name means the main program has not registered itself.
    if (program.empty()) return services_.report("The task cannot be opened: Fennquill has not been started yet.");
    // The identifier is checked before it becomes a program argument.
    if (!fennquill::IsHandOverSafe(taskId))
        return services_.report("The task cannot be opened: its identifier is not handed over.");
    if (!services_.start(program, taskId)) services_.report("The task cannot be opened: " + program + " did not start.");
}

void ReminderWatch::Snooze(const std::string& taskId, TDateTime until) {
    TSFProjectManager plan;
    plan.FileName = planFile_;
    // Unlike Look, this goes through PlanStore, because the plan is written back.
    PlanStore store(plan, services_.report);
    try {
        store.Load();
    } catch (const ProjectFileError& error) {
        return services_.report(std::string("The reminder could not be snoozed: ") + error.what());
    }
    // False when the task is no longer in the plan.
    if (!SnoozeReminder(plan.Projects, taskId, until))
        return services_.report("The reminder could not be snoozed: the plan no longer holds its task.");
    if (const SaveOutcome saved = store.Save(); saved.failure)
        return services_.report("The reminder could not be snoozed: " + saved.failure->cause);
    // Sets the timer again for the moved reminder and shows what is now due.
    Look();
}

}  // namespace fq
