/*
 * On POSIX, sets up a temporary folder, a private session bus in it and a keyring daemon on that
 * bus, all owned by one Parts.
 */
#include "SecretStoreScope.h"

#include "PrivateSessionBus_posix.h"
#include "SecretStoreDaemon_posix.h"
#include "TempFolder.h"

namespace fq::test {

// Members are built in their declaration order, so the bus is up before the daemon looks for it,
// and they are torn down in reverse.
struct SecretStoreScope::Parts {
    TempFolder folder;
    PrivateSessionBus bus{folder.Path(), PrivateSessionBus::Reach::AsSessionBus};
    SecretStoreDaemon daemon{folder.Path()};
};

SecretStoreScope::SecretStoreScope() : parts_(std::make_unique<Parts>()) {}
SecretStoreScope::~SecretStoreScope() = default;

}  // namespace fq::test
