#pragma once
// The desktop's secret store for one test program, never the user's: on
// Linux gnome-keyring-daemon on a session bus of the test's own (the store's
// library keeps its first connection, so one bus a program); on Windows the
// credential store of the tests' own wine prefix, as it stands.
#include <memory>

namespace fq::test {

class SecretStoreScope {
public:
    // Raises std::runtime_error when the store cannot be started.
    SecretStoreScope();
    ~SecretStoreScope();
    SecretStoreScope(const SecretStoreScope&) = delete;
    SecretStoreScope& operator=(const SecretStoreScope&) = delete;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace fq::test
