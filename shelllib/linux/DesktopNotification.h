#pragma once
// Desktop notifications (org.freedesktop.Notifications on the session bus,
// through GIO): why "Task Properties" opened nothing, from a file manager's
// extension or from fennquill-open; and notifications with buttons, whose
// answers come back to the program that showed them.
#include <functional>
#include <optional>
#include <string>
#include <vector>

typedef struct _GDBusConnection GDBusConnection;

namespace fennquill {

// Shows summary and body in a desktop notification; false when nothing took
// it: no session bus, no notification server on it, or the server refused.
// Waits for the server's answer at most a few seconds.
bool ShowDesktopNotification(const std::string& summary, const std::string& body);

// The message as a "Task Properties" notification. Without a notification
// server it goes to standard error (the file manager's log), and the result
// is false.
bool NotifyTaskProperties(const std::string& message);

// A button of a notification: what the server answers with when it is
// chosen, and what it reads. The key "default" is a click on the
// notification itself.
struct NotificationAction {
    std::string key;
    std::string label;
};

// Notifications with buttons, on a connection of their own to the session
// bus: the server tells the choice to the connection that showed the
// notification. answer(id, key) is called, from the thread's GLib main
// context (a Qt program's event loop), for every button chosen on a
// notification shown through this object, for its life.
class DesktopNotifications {
public:
    using Answer = std::function<void(unsigned id, const std::string& key)>;

    explicit DesktopNotifications(Answer answer);
    ~DesktopNotifications();
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    // The server's identifier of the notification shown; nothing when
    // nothing took it (no session bus, no server, a refusal).
    std::optional<unsigned> Show(const std::string& summary, const std::string& body,
                                 const std::vector<NotificationAction>& actions);

private:
    Answer answer_;
    GDBusConnection* bus_ = nullptr;
    unsigned subscription_ = 0;
};

}  // namespace fennquill
