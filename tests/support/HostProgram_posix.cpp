/*
 * Runs a host program as a child process started by StartLogged and reaps it by polling waitpid
 * without blocking. The exit status is cached, so later calls return it at once. Stop first asks
 * with SIGTERM, waits, then sends SIGKILL.
 */
#include "HostProgram.h"

#include <signal.h>
#include <sys/wait.h>

#include <thread>

#include "LoggedProcess_posix.h"

namespace fq::test {
namespace {

constexpr std::chrono::seconds kStopPatience{30};
constexpr std::chrono::milliseconds kPollInterval{20};

}  // namespace

struct HostProgram::Running {
    pid_t pid = -1;
    std::optional<int> status;
};

HostProgram::HostProgram(std::vector<std::string> command, const std::filesystem::path& log,
                         const std::filesystem::path& workingFolder)
    : running_(std::make_unique<Running>()) {
    // With a working folder, the command runs under sh, which changes into the folder passed as $0
    // and then execs the command, so the pid remains the command's own.
    if (!workingFolder.empty())
        command.insert(command.begin(), {"sh", "-c", "cd \"$0\" && exec \"$@\"", workingFolder.string()});
    running_->pid = StartLogged(std::move(command), log);
}

HostProgram::~HostProgram() { Stop(); }

std::optional<int> HostProgram::ExitWithin(std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!running_->status) {
        int status = 0;
        const pid_t ended = waitpid(running_->pid, &status, WNOHANG);
        // A death by signal is reported shell-style as 128 plus the signal number, so SIGTERM
        // gives 143. A failed waitpid is stored as -1.
        if (ended == running_->pid)
            running_->status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        else if (ended < 0)
            running_->status = -1;
        else if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        else
            std::this_thread::sleep_for(kPollInterval);
    }
    return running_->status;
}

void HostProgram::Stop() {
    // With zero patience, ExitWithin checks once without waiting.
    if (ExitWithin(std::chrono::milliseconds(0))) return;
    kill(running_->pid, SIGTERM);
    if (ExitWithin(kStopPatience)) return;
    kill(running_->pid, SIGKILL);
    ExitWithin(kStopPatience);
}

std::string HostProgram::HostPath(const std::filesystem::path& path) { return path.string(); }

}  // namespace fq::test
