/*
 * Starts programs with standard input on /dev/null and chosen descriptors put in place, and
 * collects a program's standard output as text with one trailing newline dropped. KdeConfigValue
 * uses this to read a KDE configuration key.
 */
#include "ProgramOutput_posix.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "regularfile_posix.h"

extern char** environ;

namespace fennquill::test {

// Each pair is (descriptor in the child, our descriptor), applied in order after standard input is
// opened, so a pair for descriptor 0 replaces /dev/null. The program is looked up in PATH, and
// argv borrows the strings of arguments for the call.
pid_t StartProgram(const std::vector<std::string>& arguments, const std::vector<std::pair<int, int>>& descriptors) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    for (const auto& [child, ours] : descriptors) posix_spawn_file_actions_adddup2(&actions, ours, child);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int result = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) throw std::runtime_error("cannot start " + arguments[0]);
    return pid;
}

std::string OutputOf(const std::vector<std::string>& arguments) {
    int ends[2];
    // O_CLOEXEC keeps the pipe ends out of the child, apart from the dup2 copy on its standard
    // output.
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    const platform::posix::Descriptor reading(ends[0]);
    platform::posix::Descriptor writing(ends[1]);
    const platform::posix::Descriptor nowhere(open("/dev/null", O_WRONLY | O_CLOEXEC));
    const pid_t pid = StartProgram(arguments, {{1, writing.Fd()}, {2, nowhere.Fd()}});
    // Our write end is closed here; while it stayed open, read would never see end of file.
    writing = platform::posix::Descriptor();
    std::string text;
    char buffer[4096];
    // The loop stops at end of file or at a read error.
    for (ssize_t got; (got = read(reading.Fd(), buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    // This reaps the child; its exit status is not looked at.
    waitpid(pid, nullptr, 0);
    // Only one newline is dropped, so "a.png\n" gives "a.png".
    if (text.ends_with('\n')) text.pop_back();
    return text;
}

std::string KdeConfigValue(const std::string& file, const std::string& group, const std::string& key) {
    // The command's standard error is discarded by OutputOf, so only its standard output is
    // returned.
    return OutputOf({"kreadconfig5", "--file", file, "--group", group, "--key", key});
}

}  // namespace fennquill::test
