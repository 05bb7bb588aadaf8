#pragma once
// A program of the machine the tests run on (a server, a tool) that a test
// starts beside itself: its input from nothing, its output into a log, its
// end awaited or brought about, and ended with the object. On Linux it is a
// child process. Under Wine it is a program of the machine Wine runs on,
// started through its Unix path and watched through files beside its log,
// since Wine hands back no process handle for such a program.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fq::test {

class HostProgram {
public:
    // Starts the command (its first word looked up in /usr/bin and /bin) in
    // the working folder (the test's own when empty). Raises
    // std::runtime_error when it cannot be started.
    HostProgram(std::vector<std::string> command, const std::filesystem::path& log,
                const std::filesystem::path& workingFolder = {});
    ~HostProgram();
    HostProgram(const HostProgram&) = delete;
    HostProgram& operator=(const HostProgram&) = delete;

    // Its exit status once it ended, within patience; nothing while it runs.
    std::optional<int> ExitWithin(std::chrono::milliseconds patience);
    // Ends it, asking first; does nothing once it ended.
    void Stop();

    // A path of the test's as the machine's programs name it. Under Wine it
    // may hold a colon (".../dosdevices/c:/..."): a program that reads a
    // list of paths is better given one relative to its working folder.
    static std::string HostPath(const std::filesystem::path& path);

private:
    struct Running;
    std::unique_ptr<Running> running_;
};

}  // namespace fq::test
