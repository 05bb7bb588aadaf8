/*
 * Runs a private session bus for the test program, connects to it with GDBus, and launches gvfsd
 * and gvfsd-metadata on it as a test asks. Each start waits until the daemon's name is owned, by
 * asking the bus daemon's NameHasOwner every 10 ms. Children are kept in start order and ended in
 * reverse order in the destructor, before the connection is closed and released. A GoogleTest
 * global environment builds the bus in SetUp and drops it in TearDown, so TestProgramsSessionBus
 * is usable only between those two.
 */
#include "GvfsSessionBus_posix.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <thread>

#include "ProgramOutput_posix.h"
#include "TestEnvironment.h"
#include "regularfile_posix.h"

namespace fennquill::test {
namespace {

const char kVfsName[] = "org.gtk.vfs.Daemon";
const char kVfsProgram[] = "/usr/libexec/gvfsd";
const char kStoreProgram[] = "/usr/libexec/gvfsd-metadata";

// Starts a program whose output goes into the file log.
pid_t SpawnWith(const std::vector<std::string>& arguments, const std::string& log) {
    // The child's stdout (1) and stderr (2) both get this one descriptor; the log is created with
    // mode 0644 if needed and appended to.
    const platform::posix::Descriptor file(open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    if (file.Fd() < 0) throw std::runtime_error("cannot write " + log);
    return StartProgram(arguments, {{1, file.Fd()}, {2, file.Fd()}});
}

// SIGTERM, then a blocking waitpid, so the child is reaped before End returns and no zombie is
// left behind.
void End(pid_t pid) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

}  // namespace

// With AUTHENTICATION_CLIENT and MESSAGE_BUS_CONNECTION, the connection authenticates and
// registers with the bus daemon before it returns, so calls can go out at once.
GvfsSessionBus::GvfsSessionBus()
    : bus_(fq::test::TestRoot() / "session-bus", fq::test::PrivateSessionBus::Reach::AsSessionBus) {
    GError* error = nullptr;
    connection_ = g_dbus_connection_new_for_address_sync(
        bus_.Address().c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    if (connection_ == nullptr) {
        // The message is copied before the GError is freed, since the exception outlives it.
        const std::string message = error->message;
        g_error_free(error);
        throw std::runtime_error("cannot reach the session bus: " + message);
    }
}

GvfsSessionBus::~GvfsSessionBus() {
    // Reverse order ends the store before gvfsd when both were started.
    for (auto child = children_.rbegin(); child != children_.rend(); ++child) End(*child);
    // The connection is closed synchronously first, then the last reference is dropped.
    g_dbus_connection_close_sync(connection_, nullptr, nullptr);
    g_object_unref(connection_);
}

void GvfsSessionBus::StartVfs() {
    children_.push_back(Spawn({kVfsProgram, "--no-fuse"}, "gvfsd.log"));
    WaitUntilOwned(kVfsName, true);
}

void GvfsSessionBus::StartStore() {
    children_.push_back(Spawn({kStoreProgram}, "gvfsd-metadata.log"));
    WaitUntilOwned(kMetadataStoreName, true);
}

// The service file names the store's bus name and program, so the bus daemon can start it when the
// name is first asked for.
void GvfsSessionBus::MakeStoreStartable() {
    std::ofstream(bus_.ServiceFolder() / "org.gtk.vfs.Metadata.service")
        << "[D-BUS Service]\nName=" << kMetadataStoreName << "\nExec=" << kStoreProgram << "\n";
    // ReloadConfig makes the running bus daemon read the new file; a failed call yields null and
    // is ignored.
    if (GVariant* reply = Call("ReloadConfig", nullptr, nullptr)) g_variant_unref(reply);
}

bool GvfsSessionBus::HasOwner(const std::string& name) {
    // A failed or timed-out call leaves reply null, which counts as no owner.
    GVariant* reply = Call("NameHasOwner", g_variant_new("(s)", name.c_str()), G_VARIANT_TYPE("(b)"));
    gboolean owned = FALSE;
    if (reply != nullptr) {
        g_variant_get(reply, "(b)", &owned);
        g_variant_unref(reply);
    }
    return owned != FALSE;
}

pid_t GvfsSessionBus::Spawn(const std::vector<std::string>& arguments, const std::string& log) {
    return SpawnWith(arguments, (bus_.Folder() / log).string());
}

// A daemon comes or goes in a few milliseconds; one that never does fails
// the test after a while instead of hanging it.
void GvfsSessionBus::WaitUntilOwned(const std::string& name, bool owned) {
    // 1000 attempts of 10 ms each give a daemon about ten seconds, plus the time of the calls.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        if (HasOwner(name) == owned) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    throw std::runtime_error(name + (owned ? " did not come onto" : " did not leave") + " the session bus");
}

// A synchronous call to the bus daemon itself, with a 5000 ms timeout; errors are not reported, so
// failure returns null. A floating arguments value is consumed, and the caller owns the reply.
GVariant* GvfsSessionBus::Call(const char* method, GVariant* arguments, const GVariantType* replyType) {
    return g_dbus_connection_call_sync(connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                       "org.freedesktop.DBus", method, arguments, replyType, G_DBUS_CALL_FLAGS_NONE,
                                       5000, nullptr, nullptr);
}

namespace {

class SessionBusEnvironment : public testing::Environment {
public:
    explicit SessionBusEnvironment(const SessionBusDaemons& daemons) : daemons_(daemons) {}
    void SetUp() override {
        const char* data = std::getenv("XDG_DATA_HOME");
        // XDG_DATA_HOME must be set; the store's home tree under it is created before any daemon
        // starts.
        ASSERT_NE(data, nullptr);
        std::filesystem::create_directories(std::filesystem::path(data) / "gvfs-metadata" / "home");
        bus = std::make_unique<GvfsSessionBus>();
        if (daemons_.vfs) bus->StartVfs();
        if (daemons_.store) bus->StartStore();
        if (daemons_.startableStore) bus->MakeStoreStartable();
    }
    void TearDown() override { bus.reset(); }

    std::unique_ptr<GvfsSessionBus> bus;

private:
    SessionBusDaemons daemons_;
};

// GoogleTest owns the environment once it is added; this pointer only gives TestProgramsSessionBus
// a way to reach it.
SessionBusEnvironment* g_environment = nullptr;

}  // namespace

GvfsSessionBus& TestProgramsSessionBus() { return *g_environment->bus; }

bool UseSessionBusForAllTests(const SessionBusDaemons& daemons) {
    g_environment = new SessionBusEnvironment(daemons);
    testing::AddGlobalTestEnvironment(g_environment);
    // The true result lets the call initialize a namespace-scope variable.
    return true;
}

}  // namespace fennquill::test
