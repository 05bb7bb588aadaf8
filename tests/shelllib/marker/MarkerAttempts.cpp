/*
 * Wraps the marker API so tests get its messages as strings: each call runs on a fresh thread,
 * which starts with no last error, and the message is read on that same thread before it ends.
 * MarkingPass also keeps the pass's per-folder results and each folder's message by index.
 * MarkerOfSize builds a desktop.ini text of an exact byte count.
 */
#include "MarkerAttempts.h"

#include <algorithm>
#include <thread>

#include "Fennquill.h"
#include "PictureInstallation.h"
#include "folders.h"

namespace fennquill::test {
namespace {

// The last marker error is kept per thread: a new thread starts without one.
template <class Call>
std::string ErrorOf(Call call) {
    std::string message;
    std::thread([&] {
        call();
        // The first call, with no buffer, gives the length. The second passes length + 1, so the
        // terminating NUL fits in the room std::string keeps past its size.
        message.resize(static_cast<std::size_t>(GetLastMarkerError(nullptr, 0)));
        GetLastMarkerError(message.data(), static_cast<int>(message.size()) + 1);
    }).join();
    return message;
}

}  // namespace

std::string IniOf(const std::string& folder) { return folder + platform::kPathSeparator + "desktop.ini"; }

std::string MarkingError(const std::string& folder) { return MarkingError(folder, InstalledProgramFolder()); }

std::string MarkingError(const std::string& folder, const std::string& programDirectory, int priority, int progress) {
    return ErrorOf([&] { SetFolderIcon(folder.c_str(), kTask, programDirectory.c_str(), priority, progress); });
}

PassOutcome MarkingPass(const std::vector<std::string>& folders) {
    return MarkingPass(folders, InstalledProgramFolder());
}

PassOutcome MarkingPass(const std::vector<std::string>& folders, const std::string& programDirectory, int priority,
                        int progress) {
    // These pointers into folders' strings stay valid through the pass, since folders outlives the
    // thread.
    std::vector<const char*> paths;
    for (const std::string& folder : folders) paths.push_back(folder.c_str());
    PassOutcome outcome;
    // Filled with -1 first, so an entry the pass did not set stays visible as -1.
    outcome.results.assign(folders.size(), -1);
    std::thread([&] {
        outcome.failed = SetFolderIcons(paths.data(), static_cast<int>(paths.size()), kTask, programDirectory.c_str(),
                                        priority, progress, outcome.results.data());
        for (int i = 0; i < static_cast<int>(folders.size()); ++i) {
            const int length = GetFolderMarkerError(i, nullptr, 0);
            // A negative length means folder i has no message; std::max keeps the string empty
            // then.
            std::string message(static_cast<std::size_t>(std::max(length, 0)), '\0');
            GetFolderMarkerError(i, message.data(), length + 1);
            outcome.messages.push_back(length < 0 ? "<no message of this folder>" : message);
        }
    }).join();
    return outcome;
}

std::string UnmarkingError(const std::string& folder) {
    return ErrorOf([&] { ClearFolder(folder.c_str()); });
}

std::string MarkerOfSize(std::size_t size) {
    // Header and TaskId lines, then 64-byte comment lines while they fit, then one last comment
    // line without a line end to make up the rest. If the first two lines came to 30 bytes and
    // size were 100: one comment line gives 94, another would pass 100, so ";" and five dashes end
    // it at 100. A size smaller than the first two lines gives them alone, longer than size.
    std::string text = std::string("[.ShellCLassInfo]\r\nTaskId=") + kTask + "\r\n";
    const std::string comment = ";" + std::string(61, '-') + "\r\n";
    while (text.size() + comment.size() <= size) text += comment;
    if (text.size() < size) text += ";" + std::string(size - text.size() - 1, '-');
    return text;
}

}  // namespace fennquill::test
