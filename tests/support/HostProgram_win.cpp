/*
 * Starts a host program under Wine through a host shell running the watch script. The script takes
 * the log, the stop file, the status file and the working folder as its first four arguments, with
 * the command after them. Process handles are closed at once, so the object learns of the end only
 * by polling the status file, and it stops the program by creating the stop file. HostPath asks
 * Wine's wine_get_unix_file_name for the host's name of a path.
 */
#include "HostProgram.h"

#include <windows.h>

#include <fstream>
#include <stdexcept>
#include <thread>

namespace fq::test {
namespace {

// This leaves the script time to notice the stop file, kill the program and write the status.
constexpr std::chrono::seconds kStopPatience{30};
constexpr std::chrono::milliseconds kPollInterval{50};

// Runs the command in the working folder with its output in the log; once the stop file appears
// it is asked to end, then forced; its exit status goes into the status
// file as it ends. A watch that outlives a crashed test ends the command
// after an hour.
constexpr char kWatch[] =
    "PATH=/usr/bin:/bin; export PATH; log=$1; stop=$2; status=$3; cd \"$4\" || exit 127; shift 4; "
    "\"$@\" </dev/null >>\"$log\" 2>&1 & program=$!; waited=0; "
    "while kill -0 $program 2>/dev/null; do "
    "if [ -e \"$stop\" ] || [ $waited -gt 36000 ]; then kill $program; sleep 2; kill -9 $program 2>/dev/null; fi; "
    "sleep 0.1; waited=$((waited + 1)); done; "
    "wait $program; echo $? >\"$status.part\" && mv \"$status.part\" \"$status\"";

// One argument as the command line's parser reads it back.
std::wstring Quoted(const std::string& argument) {
    // The argument is converted to wide characters through path before quoting.
    const std::wstring wide = std::filesystem::path(argument).wstring();
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : wide) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are held back until the next character. Before a quote, each is doubled and
        // one more escapes the quote; elsewhere they stay as they are. For example, a\"b is
        // written as "a\\\"b".
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    // Trailing backslashes are doubled because the closing quote follows them.
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

// Appends the suffix to the whole log name, so run.log gives run.log.stop and run.log.status.
std::filesystem::path Beside(const std::filesystem::path& log, const char* suffix) {
    std::filesystem::path file = log;
    return file += suffix;
}

}  // namespace

struct HostProgram::Running {
    std::filesystem::path stopFile;
    std::filesystem::path statusFile;
    std::optional<int> status;
};

HostProgram::HostProgram(std::vector<std::string> command, const std::filesystem::path& log,
                         const std::filesystem::path& workingFolder)
    : running_(std::make_unique<Running>()) {
    running_->stopFile = Beside(log, ".stop");
    running_->statusFile = Beside(log, ".status");
    // The script is the text of -c, and the sh after it becomes its $0, so the four paths are $1
    // to $4 and the command words follow.
    std::wstring line = L"Z:\\bin\\sh -c " + Quoted(kWatch) + L" sh";
    // Each path passes through HostPath so that the script sees host paths; an empty working
    // folder means the test's current folder.
    for (const std::filesystem::path& file : {log, running_->stopFile, running_->statusFile,
                                              workingFolder.empty() ? std::filesystem::current_path() : workingFolder})
        line += L" " + Quoted(HostPath(file));
    for (const std::string& argument : command) line += L" " + Quoted(argument);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                        &started))
        throw std::runtime_error("cannot start " + command.front() + " on the host (error " +
                                 std::to_string(GetLastError()) + ")");
    // The handles are not kept, since waiting and stopping go only through the files.
    if (started.hProcess != nullptr) CloseHandle(started.hProcess);
    if (started.hThread != nullptr) CloseHandle(started.hThread);
}

HostProgram::~HostProgram() { Stop(); }

std::optional<int> HostProgram::ExitWithin(std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!running_->status) {
        // The script writes the status to a .part file and then renames it, so an existing status
        // file already holds the whole number.
        if (std::ifstream said{running_->statusFile}) {
            int status = -1;
            said >> status;
            running_->status = status;
        } else if (std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        } else {
            std::this_thread::sleep_for(kPollInterval);
        }
    }
    return running_->status;
}

void HostProgram::Stop() {
    if (ExitWithin(std::chrono::milliseconds(0))) return;
    // Creating the empty stop file makes the script kill the program, and then kill it with -9 two
    // seconds later.
    std::ofstream{running_->stopFile};
    ExitWithin(kStopPatience);
}

std::string HostProgram::HostPath(const std::filesystem::path& path) {
    using UnixName = char*(CDECL*)(LPCWSTR);
    const auto unixName = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    // Without Wine, kernel32 has no such export, so the lookup gives null.
    if (unixName == nullptr) throw std::runtime_error("host programs run only under Wine");
    char* name = unixName(std::filesystem::absolute(path).c_str());
    if (name == nullptr) throw std::runtime_error("no host path for " + path.string());
    std::string hostPath = name;
    // The name is copied into hostPath before its buffer is freed on the process heap.
    HeapFree(GetProcessHeap(), 0, name);
    return hostPath;
}

}  // namespace fq::test
