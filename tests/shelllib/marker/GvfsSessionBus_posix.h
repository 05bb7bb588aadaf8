#pragma once
// The test's own session bus (PrivateSessionBus_posix.h) as the session bus
// of the test program, in the test's temporary root, with, as a test asks,
// the GIO daemons on it with the test's HOME and XDG folders: gvfsd, without
// which GIO uses no metadata store at all, and the metadata store
// gvfsd-metadata. Whatever it started ends with it; the daemons' output goes
// to files beside the bus.
#include <gio/gio.h>
#include <sys/types.h>

#include <string>
#include <vector>

#include "PrivateSessionBus_posix.h"

namespace fennquill::test {

inline constexpr char kMetadataStoreName[] = "org.gtk.vfs.Metadata";

struct SessionBusDaemons {
    bool vfs = false;
    bool store = false;
    bool startableStore = false;
};

class GvfsSessionBus {
public:
    GvfsSessionBus();
    ~GvfsSessionBus();
    GvfsSessionBus(const GvfsSessionBus&) = delete;
    GvfsSessionBus& operator=(const GvfsSessionBus&) = delete;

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

    fq::test::PrivateSessionBus bus_;
    std::vector<pid_t> children_;
    GDBusConnection* connection_ = nullptr;
};

// The test program's session bus, with the daemons asked for, from before
// its first test to after its last; the store's tree for files under HOME is
// made unwritable first, so that it refuses changes to folders there.
// Registered with GoogleTest when called at namespace scope.
GvfsSessionBus& TestProgramsSessionBus();
bool UseSessionBusForAllTests(const SessionBusDaemons& daemons);

}  // namespace fennquill::test
