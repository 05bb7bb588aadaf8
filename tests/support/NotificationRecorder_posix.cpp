/*
 * Starts a server program as a child process with its standard output sent to a ready file, and
 * returns from construction only once that file holds a complete first line. Destruction stops the
 * child with SIGTERM and waits for it. Shown reads back, line by line, the record file the program
 * was given. InvokeAction calls InvokeAction on org.freedesktop.Notifications over a fresh
 * connection to the current session bus.
 */
#include "NotificationRecorder_posix.h"

#include <gio/gio.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace fq::test {
namespace {

// Starts the program with its standard output going to outputFile.
pid_t Spawn(std::vector<std::string> arguments, const std::string& outputFile) {
    // The pointers lead into the by-value copy of arguments, which lives until posix_spawn has
    // returned.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's descriptor 1 is opened truncated, so text left from an earlier run cannot count
    // as the first line.
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    // posix_spawn, not posix_spawnp, so the first argument is taken as a path and not looked up in
    // PATH; the child inherits this process's environment.
    const int error = posix_spawn(&child, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + arguments.front());
    return child;
}

void Stop(pid_t child) {
    // Guards against kill(0, ...), which would signal the whole process group.
    if (child <= 0) return;
    kill(child, SIGTERM);
    // Reaping the child keeps it from staying behind as a zombie.
    waitpid(child, nullptr, 0);
}

// What a file holds once it is there and ends with a line (at most ten seconds).
std::string FirstLineOf(const std::string& path) {
    // 200 tries of 50 ms each gives about ten seconds.
    for (int i = 0; i < 200; ++i) {
        std::ifstream file(path);
        std::string line;
        // eof is still clear only when a newline ended the line, so a line still being written is
        // tried again.
        if (std::getline(file, line) && !file.eof()) return line;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    throw std::runtime_error("nothing was written to " + path);
}

}  // namespace

NotificationRecorder::NotificationRecorder(const std::string& recordFile) : record_(recordFile) {
    const std::string readyFile = recordFile + ".ready";
    server_ = Spawn({FQ_FAKE_NOTIFICATION_SERVER, recordFile}, readyFile);
    // The line itself is discarded; only the wait matters.
    FirstLineOf(readyFile);
}

NotificationRecorder::~NotificationRecorder() { Stop(server_); }

std::vector<std::string> NotificationRecorder::Shown() const {
    std::vector<std::string> shown;
    std::ifstream file(record_);
    // A record file that is not there yet yields an empty list.
    for (std::string line; std::getline(file, line);) shown.push_back(line);
    return shown;
}

}  // namespace fq::test

namespace fq::test {

void NotificationRecorder::InvokeAction(unsigned notification, const std::string& key) const {
    // The session bus address is read at call time, so it follows the environment as it is now.
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    // A private connection, authenticated and registered with the bus, is made for each call.
    GDBusConnection* bus =
        address == nullptr
            ? nullptr
            : g_dbus_connection_new_for_address_sync(
                  address,
                  static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                    G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                  nullptr, nullptr, nullptr);
    g_free(address);
    if (bus == nullptr) throw std::runtime_error("no session bus to reach the notification server on");
    GVariant* answer = g_dbus_connection_call_sync(
        bus, "org.freedesktop.Notifications", "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
        "InvokeAction", g_variant_new("(us)", notification, key.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, 5000, nullptr,
        nullptr);
    // Closed before the answer is checked, so the connection is released on failure too.
    g_dbus_connection_close_sync(bus, nullptr, nullptr);
    g_object_unref(bus);
    // A null answer means an error reply or no answer within 5000 ms.
    if (answer == nullptr) throw std::runtime_error("the notification server did not take the choice");
    g_variant_unref(answer);
}

}  // namespace fq::test
