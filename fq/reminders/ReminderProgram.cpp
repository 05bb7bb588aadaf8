#include "ReminderProgram.h"

#include <QProcess>

#include <chrono>
#include <iostream>
#include <optional>

#include "ReminderApplication.h"
#include "ReminderWatch.h"
#include "filelock.h"
#include "fileio.h"
#include "folders.h"
#include "uProject.h"

namespace fq {
namespace {

// A program starting while another looks whether it runs waits that long.
constexpr std::chrono::milliseconds kLockPatience{2000};

// Nothing while another reminder program holds the lock. A lock file that
// cannot be opened raises FileError: no reminder program can run then.
std::optional<platform::FileLock> TakeLock(std::chrono::milliseconds patience) {
    try {
        return std::optional<platform::FileLock>(std::in_place, ReminderProgramLockFile(), patience);
    } catch (const platform::FileLockHeld&) {
        return std::nullopt;
    }
}

// As TakeLock, with the lock file's failure told on standard error and in
// failed.
std::optional<platform::FileLock> TakeLockTellingFailure(bool& failed) {
    try {
        return TakeLock(kLockPatience);
    } catch (const platform::FileError& error) {
        std::cerr << "fennquill-reminders: " << error.what() << '\n';
        failed = true;
        return std::nullopt;
    }
}

}  // namespace

bool StartDetached(const std::string& program, const std::string& argument) {
    return QProcess::startDetached(QString::fromStdString(program), {QString::fromStdString(argument)});
}

std::string ReminderProgramLockFile() {
    const std::string runtime = platform::PrivateRuntimeFolder();
    const std::string folder = runtime.empty() ? GetAppDataFolder() : runtime;
    return folder + platform::kPathSeparator + "fennquill-reminders.lock";
}

bool ReminderProgramRuns() {
    try {
        return !TakeLock(std::chrono::milliseconds(0)).has_value();
    } catch (const platform::FileError&) {
        return false;
    }
}

int RunReminderProgram(int argc, char** argv) {
    bool lockFileFailed = false;
    const std::optional<platform::FileLock> lock = TakeLockTellingFailure(lockFileFailed);
    if (lockFileFailed) return 1;
    if (!lock) {
        std::cerr << "fennquill-reminders: already running for this user\n";
        return 0;
    }
    // Qt takes switches of its own from the command line: it is shown the
    // program's name alone.
    static_cast<void>(argc);
    int programNameOnly = 1;
    const auto application = MakeReminderApplication(programNameOnly, argv);
    ReminderWatch watch(GetAppDataFolder() + platform::kPathSeparator + "Fennquill.xml",
                        {MakeDesktopReminderNotifier, StartDetached, Now, [] { return true; },
                         [](const std::string& message) { std::cerr << "fennquill-reminders: " << message << '\n'; }});
    watch.Start();
    return application->exec();
}

}  // namespace fq
