#pragma once
// Watches the plan file for reminders coming due and shows them: at start
// those missed while nothing watched, then each at its time, on a timer set
// for the next one and set again whenever the plan file changes. The plan
// is only read here, as untrusted input, through the project file's reader;
// a snooze saves it through PlanStore, with its lock and merge, as any
// running copy saves.
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include "Overdue.h"
#include "PlanFileWatcher.h"
#include "ReminderNotifier.h"
#include "ShownReminders.h"

namespace fq {

struct ReminderWatchServices {
    MakeReminderNotifier makeNotifier;
    // Starts the program with the argument as its only argument; true when it started.
    std::function<bool(const std::string& program, const std::string& argument)> start;
    Clock clock;
    // Asked before the plan is looked at: false leaves the reminders to
    // another (the reminder program), and the question is asked again in a
    // minute.
    std::function<bool()> mayShow;
    // Whatever went wrong on the way, one sentence each.
    std::function<void(const std::string& message)> report;
};

class ReminderWatch : public QObject {
    Q_OBJECT
public:
    ReminderWatch(const std::string& planFile, ReminderWatchServices services, QObject* parent = nullptr);

    // Shows what is due now (missed ones as such) and starts watching.
    void Start();

    // The user's answer to the reminder of a task: "Open" starts the main
    // program as it last registered itself with the task's identifier, as
    // "Task Properties" of the file manager does; a snooze moves the task's
    // reminder an hour or a day from now, in the plan file.
    void Answer(const std::string& taskId, ReminderAnswer answer);

private:
    void Look();
    void ShowDue(const TSFProjectCollection& plan, TDateTime now);
    void WaitForNext(const TSFProjectCollection& plan, TDateTime now);
    void Open(const std::string& taskId);
    void Snooze(const std::string& taskId, TDateTime until);

    std::string planFile_;
    std::string shownFile_;
    ReminderWatchServices services_;
    std::unique_ptr<ReminderNotifier> notifier_;
    TDateTime watchingSince_ = 0;
    QTimer next_;
    std::unique_ptr<PlanFileWatcher> planWatcher_;
};

}  // namespace fq
