#include "PrivateSessionBus_posix.h"

#include "LoggedProcess_posix.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <vector>

namespace fq::test {
namespace {

// Only a guard against a daemon that never says its address; on a loaded
// machine a healthy one may take seconds.
constexpr int kAddressPatienceMs = 60000;

// The session bus policy of the system's own session bus, without the
// system's service folders.
std::filesystem::path WriteConfiguration(const std::filesystem::path& folder, const std::filesystem::path& services) {
    const std::filesystem::path path = folder / "bus.conf";
    std::ofstream file(path);
    file << "<busconfig><type>session</type><listen>unix:dir=" << folder.string() << "</listen><servicedir>"
         << services.string()
         << "</servicedir><auth>EXTERNAL</auth><policy context=\"default\">"
            "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
            "<allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>\n";
    if (!file) throw std::runtime_error("cannot write " + path.string());
    return path;
}

// dbus-daemon, its output going to log and its address to answer. It ends
// with the test program, even when that crashes: a bus left behind would
// outlive every test.
pid_t StartDaemon(const std::filesystem::path& configuration, const std::filesystem::path& log, int answer) {
    return StartLogged({"dbus-daemon", "--config-file=" + configuration.string(), "--nofork", "--nopidfile",
                        "--print-address=3"},
                       log, answer);
}

// The first line written to fd; empty when the writer ended or fell silent
// before the line was complete.
std::string FirstLine(int fd) {
    std::string line;
    pollfd waiting{fd, POLLIN, 0};
    for (char c = 0; poll(&waiting, 1, kAddressPatienceMs) == 1 && read(fd, &c, 1) == 1;) {
        if (c == '\n') return line;
        line += c;
    }
    return {};
}

void End(pid_t pid) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

}  // namespace

PrivateSessionBus::PrivateSessionBus(const std::filesystem::path& folder, Reach reach) : folder_(folder) {
    std::filesystem::create_directories(ServiceFolder());
    int answer[2];
    if (pipe2(answer, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    try {
        daemon_ = StartDaemon(WriteConfiguration(folder_, ServiceFolder()), folder_ / "dbus-daemon.log", answer[1]);
    } catch (...) {
        close(answer[0]);
        close(answer[1]);
        throw;
    }
    close(answer[1]);
    address_ = FirstLine(answer[0]);
    close(answer[0]);
    if (address_.empty()) {
        End(daemon_);
        throw std::runtime_error("the session bus did not start; see " + (folder_ / "dbus-daemon.log").string());
    }
    if (reach == Reach::AsSessionBus) sessionBusAddress_.emplace("DBUS_SESSION_BUS_ADDRESS", address_);
}

PrivateSessionBus::~PrivateSessionBus() {
    sessionBusAddress_.reset();
    End(daemon_);
}

}  // namespace fq::test
