#pragma once
// A D-Bus session bus of a test's own, never the user's: dbus-daemon
// listening in a folder of the test's, with the usual session bus policy. It
// starts services only from the files a test puts into ServiceFolder(), so
// that nothing of the machine's (a notification server, a file manager)
// answers on it. The daemon ends with the object, and with the test program
// should that crash; its output goes to dbus-daemon.log in the folder.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

#include "ScopedEnvironmentVariable_posix.h"

namespace fq::test {

class PrivateSessionBus {
public:
    // How the test reaches the bus: by its address alone, or also as the
    // session bus of this program and of the programs it starts, through
    // DBUS_SESSION_BUS_ADDRESS, which is as it was before once the bus ends.
    enum class Reach { ByAddress, AsSessionBus };

    // Raises std::runtime_error when the daemon does not start.
    PrivateSessionBus(const std::filesystem::path& folder, Reach reach);
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    const std::string& Address() const { return address_; }
    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path ServiceFolder() const { return folder_ / "services"; }

private:
    std::filesystem::path folder_;
    pid_t daemon_ = -1;
    std::string address_;
    std::optional<ScopedEnvironmentVariable> sessionBusAddress_;
};

}  // namespace fq::test
