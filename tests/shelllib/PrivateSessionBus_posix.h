#pragma once
// A session bus of the test program's own, never the user's: dbus-daemon
// listening in the test's temporary root, with a folder of service files
// from which it starts nothing until a test puts one there. Its address is
// put into DBUS_SESSION_BUS_ADDRESS. On it, as a test asks, the GIO daemons
// with the test's HOME and XDG folders: gvfsd, without which GIO uses no
// metadata store at all, and the metadata store gvfsd-metadata. Whatever it
// started ends with it; the daemons' output goes to files beside the bus.
#include <gio/gio.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fennquill::test {

inline constexpr char kMetadataStoreName[] = "org.gtk.vfs.Metadata";

struct SessionBusDaemons {
    bool vfs = false;
    bool store = false;
    bool startableStore = false;
};

class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // Each returns once the daemon is on the bus. GIO keeps talking to the
    // first store it met, so a store is started once in a test program.
    void StartVfs();
    void StartStore();
    // A service file for the store, so that the bus starts it on demand.
    void MakeStoreStartable();

    bool HasOwner(const std::string& name);

private:
    pid_t Spawn(const std::vector<std::string>& arguments, const std::string& log);
    void WaitUntilOwned(const std::string& name, bool owned);
    GVariant* Call(const char* method, GVariant* arguments, const GVariantType* replyType);

    std::filesystem::path folder_;
    pid_t daemon_ = -1;
    std::vector<pid_t> children_;
    GDBusConnection* connection_ = nullptr;
};

// The test program's session bus, with the daemons asked for, from before
// its first test to after its last; the store's tree for files under HOME is
// made unwritable first, so that it refuses changes to folders there.
// Registered with GoogleTest when called at namespace scope.
PrivateSessionBus& TestProgramsSessionBus();
bool UseSessionBusForAllTests(const SessionBusDaemons& daemons);

}  // namespace fennquill::test
