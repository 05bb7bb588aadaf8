#pragma once
// A stand-in notification server on the test's session bus that records
// what it is shown, so that nothing of the machine's answers instead.
#include <string>
#include <sys/types.h>
#include <vector>

namespace fq::test {

// The fake org.freedesktop.Notifications (fake_notification_server) on the
// session bus, from construction (once it owns the name) to destruction.
class NotificationRecorder {
public:
    explicit NotificationRecorder(const std::string& recordFile);
    ~NotificationRecorder();
    NotificationRecorder(const NotificationRecorder&) = delete;
    NotificationRecorder& operator=(const NotificationRecorder&) = delete;

    // Each notification shown so far as "application|icon|summary|body",
    // with "|key=label,..." for one with buttons.
    std::vector<std::string> Shown() const;

    // Chooses the button of that key on the n-th notification shown (from
    // 1), as the user would; raises std::runtime_error when the server
    // cannot be reached.
    void InvokeAction(unsigned notification, const std::string& key) const;

private:
    std::string record_;
    pid_t server_ = 0;
};

}  // namespace fq::test
