#pragma once
// A session bus of the test program's own, without service activation, so
// that nothing of the machine's answers on it; and a stand-in notification
// server on it that records what it is shown.
#include <string>
#include <sys/types.h>
#include <vector>

namespace fq::test {

// Starts a dbus-daemon and points DBUS_SESSION_BUS_ADDRESS at it; stops it
// and restores the variable when it goes.
class PrivateSessionBus {
public:
    explicit PrivateSessionBus(const std::string& folder);
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

private:
    pid_t daemon_ = 0;
    std::string savedAddress_;
    bool hadAddress_ = false;
};

// The fake org.freedesktop.Notifications (fake_notification_server) on the
// session bus, from construction (once it owns the name) to destruction.
class FakeNotificationServer {
public:
    explicit FakeNotificationServer(const std::string& recordFile);
    ~FakeNotificationServer();
    FakeNotificationServer(const FakeNotificationServer&) = delete;
    FakeNotificationServer& operator=(const FakeNotificationServer&) = delete;

    // Each notification shown so far as "application|icon|summary|body".
    std::vector<std::string> Shown() const;

private:
    std::string record_;
    pid_t server_ = 0;
};

}  // namespace fq::test
