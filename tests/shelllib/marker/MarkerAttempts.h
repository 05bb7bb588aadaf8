#pragma once
// Marking and unmarking a folder through the library's exports as a test
// tries them, each on a thread of its own so that the error it reports is
// its own.
#include <cstddef>
#include <string>
#include <vector>

namespace fennquill::test {

inline constexpr char kTask[] = "0123456789ABCDEF0123456789ABCDEF";

// The folder's desktop.ini.
std::string IniOf(const std::string& folder);

// The error of marking folder with kTask; empty when it was marked. The
// program folder has the status pictures (InstalledProgramFolder) unless
// another is given; priority 3 and progress 5 show status icon 27.
std::string MarkingError(const std::string& folder);
std::string MarkingError(const std::string& folder, const std::string& programDirectory, int priority = 3,
                         int progress = 5);

// What marking folders in one SetFolderIcons with kTask gave back: its
// result, each folder's result and each folder's message, in order (the
// program folder, priority and progress as MarkingError takes them).
struct PassOutcome {
    int failed = 0;
    std::vector<int> results;
    std::vector<std::string> messages;
};
PassOutcome MarkingPass(const std::vector<std::string>& folders);
PassOutcome MarkingPass(const std::vector<std::string>& folders, const std::string& programDirectory,
                        int priority = 3, int progress = 5);

// The error of clearing folder; empty when nothing failed.
std::string UnmarkingError(const std::string& folder);

// A desktop.ini marked with kTask of exactly size bytes: the marker, then
// comment lines.
std::string MarkerOfSize(std::size_t size);

}  // namespace fennquill::test
