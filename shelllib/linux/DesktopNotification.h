#pragma once
// Telling the user why "Task Properties" opened nothing, from a file
// manager's extension or from fennquill-open: a desktop notification
// (org.freedesktop.Notifications on the session bus, through GIO).
#include <string>

namespace fennquill {

// Shows summary and body in a desktop notification; false when nothing took
// it: no session bus, no notification server on it, or the server refused.
// Waits for the server's answer at most a few seconds.
bool ShowDesktopNotification(const std::string& summary, const std::string& body);

// The message as a "Task Properties" notification. Without a notification
// server it goes to standard error (the file manager's log), and the result
// is false.
bool NotifyTaskProperties(const std::string& message);

}  // namespace fennquill
