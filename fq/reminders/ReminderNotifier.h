#pragma once
// Showing a reminder to the user and hearing the answer: on Linux a
// desktop notification (org.freedesktop.Notifications) with the buttons
// "Open", "Snooze an hour" and "Snooze a day"; on Windows a message of the
// program's icon in the notification area, whose click opens the task and
// whose menu offers the same three for the reminder shown last.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Reminders.h"

namespace fq {

enum class ReminderAnswer { Open, SnoozeHour, SnoozeDay };

class ReminderNotifier {
public:
    // What the user chose on the reminder of the task with this identifier.
    using Answered = std::function<void(const std::string& taskId, ReminderAnswer answer)>;

    virtual ~ReminderNotifier() = default;
    // Nothing when the reminder was shown; otherwise why not.
    virtual std::optional<std::string> Show(const DueReminder& reminder) = 0;
};

using MakeReminderNotifier = std::function<std::unique_ptr<ReminderNotifier>(ReminderNotifier::Answered answered)>;

// The desktop's own notifications.
std::unique_ptr<ReminderNotifier> MakeDesktopReminderNotifier(ReminderNotifier::Answered answered);

}  // namespace fq
