/*
 * Forks a child whose input is /dev/null and whose output and errors are appended to the log, then
 * returns its pid. The parent closes its own log descriptor after the fork.
 */
#include "LoggedProcess_posix.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <stdexcept>

namespace fq::test {

pid_t StartLogged(std::vector<std::string> arguments, const std::filesystem::path& log, int passOn) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // O_CLOEXEC keeps this descriptor out of the executed program; only its copies on 1 and 2
    // survive exec.
    const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (output < 0) throw std::runtime_error("cannot write " + log.string());
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // The child gets SIGTERM when the parent dies. Checking getppid afterwards catches a
        // parent that died before prctl took effect.
        if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent) _exit(127);
        dup2(open("/dev/null", O_RDONLY), 0);
        dup2(output, 1);
        dup2(output, 2);
        // dup2 onto itself would keep the close-on-exec flag.
        if (passOn == 3)
            fcntl(3, F_SETFD, 0);
        else if (passOn >= 0)
            dup2(passOn, 3);
        // execvp searches PATH for the first word; if it fails, the child exits with 127.
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(output);
    if (pid < 0) throw std::runtime_error("cannot start " + arguments.front());
    return pid;
}

}  // namespace fq::test
