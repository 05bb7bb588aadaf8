#pragma once
// The desktop's secret store for a test: gnome-keyring-daemon serving the
// Secret Service on the test's own session bus, with a login keyring of the
// test's HOME made and unlocked at its start. It ends with the object.
#include <sys/types.h>

#include <filesystem>

namespace fq::test {

class SecretStoreDaemon {
public:
    // Raises std::runtime_error when the store does not come up on the bus
    // that DBUS_SESSION_BUS_ADDRESS names.
    explicit SecretStoreDaemon(const std::filesystem::path& folder);
    ~SecretStoreDaemon();
    SecretStoreDaemon(const SecretStoreDaemon&) = delete;
    SecretStoreDaemon& operator=(const SecretStoreDaemon&) = delete;

private:
    pid_t daemon_ = -1;
};

}  // namespace fq::test
