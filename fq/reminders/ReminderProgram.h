#pragma once
// fennquill-reminders: the plan's reminders while the main window is
// closed too, started at login. It has no window and holds no lock on the
// plan; one runs per user, which the main window asks before it shows
// reminders itself.
#include <string>

namespace fq {

// The lock file that the running reminder program holds: in the user's
// private runtime folder, else (Windows) in the application-data folder.
std::string ReminderProgramLockFile();

// Whether a reminder program holds its lock now; false when the lock file
// cannot be opened, as no reminder program can run then.
bool ReminderProgramRuns();

// Starts program with the argument as its only argument, without a shell,
// in a session of its own; false when it did not start.
bool StartDetached(const std::string& program, const std::string& argument);

// Watches the plan until the session ends; returns at once (0) when another
// reminder program of the user runs.
int RunReminderProgram(int argc, char** argv);

}  // namespace fq
