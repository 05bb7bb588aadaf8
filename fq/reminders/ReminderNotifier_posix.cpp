/*
 * Shows reminders as desktop notifications and turns the button keys that come back into answers.
 * Show records which task each notification id belongs to. Heard, called by DesktopNotifications,
 * looks up both the id and the key, then passes the task and its answer on.
 */
#include <map>

#include "DesktopNotification.h"
#include "ReminderNotifier.h"

namespace fq {
namespace {

// "default" is the key sent for a click on the notification's body, so it opens the task just as
// the Open button does.
const std::map<std::string, ReminderAnswer> kAnswers = {{"default", ReminderAnswer::Open},
                                                        {"open", ReminderAnswer::Open},
                                                        {"snooze-hour", ReminderAnswer::SnoozeHour},
                                                        {"snooze-day", ReminderAnswer::SnoozeDay}};

class DesktopReminderNotifier : public ReminderNotifier {
public:
    explicit DesktopReminderNotifier(Answered answered)
        : answered_(std::move(answered)), notifications_([this](unsigned id, const std::string& key) { Heard(id, key); }) {}

    std::optional<std::string> Show(const DueReminder& reminder) override {
        const std::optional<unsigned> id = notifications_.Show(
            ReminderSummary(reminder), ReminderBody(reminder),
            {{"default", "Open"}, {"open", "Open"}, {"snooze-hour", "Snooze an hour"}, {"snooze-day", "Snooze a day"}});
        // Without an id, no task is recorded and the reason is returned to the caller.
        if (!id) return "no notification server took the reminder of \"" + reminder.taskName + "\"";
        // A reused id replaces the task recorded for it before.
        tasks_[*id] = reminder.taskId;
        return std::nullopt;
    }

private:
    // Answers to notifications of others, and unknown keys, are none of ours.
    void Heard(unsigned id, const std::string& key) {
        const auto task = tasks_.find(id);
        const auto answer = kAnswers.find(key);
        // The answer is passed on only when both the id and the key are known.
        if (task == tasks_.end() || answer == kAnswers.end()) return;
        answered_(task->second, answer->second);
    }

    Answered answered_;
    fennquill::DesktopNotifications notifications_;
    std::map<unsigned, std::string> tasks_;
};

}  // namespace

std::unique_ptr<ReminderNotifier> MakeDesktopReminderNotifier(ReminderNotifier::Answered answered) {
    return std::make_unique<DesktopReminderNotifier>(std::move(answered));
}

}  // namespace fq
