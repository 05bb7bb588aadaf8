/*
 * Runs outside programs for tests. StartProgram forks a child that is tied to this process's
 * death, reads /dev/null as input, takes the descriptors the caller maps and then execs. OutputOf
 * runs a program through a pipe to its end and collects its standard output. KdeConfigValue uses
 * OutputOf to read one ini value with kreadconfig5.
 */
#include "ProgramOutput_posix.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "regularfile_posix.h"

namespace fennquill::test {

// The child ends with the test program, even when that crashes: a bus left
// behind would outlive every test.
pid_t StartProgram(const std::vector<std::string>& arguments, const std::vector<std::pair<int, int>>& descriptors) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // Read before the fork so that the child can tell whether its parent had already ended before
    // the death signal was set.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot start " + arguments[0]);
    if (pid > 0) return pid;
    // If the parent died between fork and prctl, the signal would never come, so the child leaves
    // with 127, as it also does when execvp fails.
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent) _exit(127);
    dup2(open("/dev/null", O_RDONLY), 0);
    for (const auto& [child, ours] : descriptors) dup2(ours, child);
    execvp(argv[0], argv.data());
    _exit(127);
}

std::string OutputOf(const std::vector<std::string>& arguments) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    const platform::posix::Descriptor reading(ends[0]);
    platform::posix::Descriptor writing(ends[1]);
    const platform::posix::Descriptor nowhere(open("/dev/null", O_WRONLY | O_CLOEXEC));
    const pid_t pid = StartProgram(arguments, {{1, writing.Fd()}, {2, nowhere.Fd()}});
    // Closes our copy of the write end; otherwise the pipe keeps a writer after the child exits,
    // and read never sees end of file.
    writing = platform::posix::Descriptor();
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(reading.Fd(), buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    waitpid(pid, nullptr, 0);
    // Only one trailing newline is dropped: "a\n\n" becomes "a\n".
    if (text.ends_with('\n')) text.pop_back();
    return text;
}

std::string KdeConfigValue(const std::string& file, const std::string& group, const std::string& key) {
    return OutputOf({"kreadconfig5", "--file", file, "--group", group, "--key", key});
}

}  // namespace fennquill::test
