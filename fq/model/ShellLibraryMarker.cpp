/*
 * Turns the marker library's C calls that set and clear folder icons into calls taking
 * std::string, with each failure given back as lines of text. A call reports failure by its
 * result, and the words are fetched afterwards from the library, which keeps the last error of the
 * calling thread. So the message must be read right after the failing call, before any other
 * marker call on the same thread.
 */
#include "ShellLibraryMarker.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Fennquill.h"

namespace fq {
namespace {

std::string LibraryMessage() {
    // Asked with no buffer, the library gives the message's length; the second call gets one more
    // byte for the NUL the string already has room for.
    std::string message(static_cast<std::size_t>(GetLastMarkerError(nullptr, 0)), '\0');
    GetLastMarkerError(message.data(), static_cast<int>(message.size()) + 1);
    return message;
}

// The message of folder index of the thread's last SetFolderIcons.
std::string FolderMessage(int index) {
    // A negative length is taken as no message: the empty text then becomes the generic cause in
    // CausesOf.
    std::string message(static_cast<std::size_t>(std::max(GetFolderMarkerError(index, nullptr, 0), 0)), '\0');
    GetFolderMarkerError(index, message.data(), static_cast<int>(message.size()) + 1);
    return message;
}

// The library says each thing it could not write on a line of its own.
std::vector<std::string> LinesOf(const std::string& message) {
    std::vector<std::string> lines;
    // Empty lines are skipped, so "a\n\nb\n" gives "a" and "b"; a missing newline at the end still
    // ends the last line.
    for (std::size_t start = 0; start <= message.size();) {
        const std::size_t end = std::min(message.find('\n', start), message.size());
        if (end > start) lines.push_back(message.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A folder the library failed without a word is still reported.
std::vector<std::string> CausesOf(const std::string& folder, const std::string& message) {
    std::vector<std::string> causes = LinesOf(message);
    if (causes.empty()) causes.push_back("Unable to mark " + folder);
    return causes;
}

}  // namespace

std::vector<std::string> ShellLibraryMarker::SetFolderIcon(const std::string& folder, const std::string& taskId,
                                                           const std::string& programDirectory, int priority,
                                                           int progress) {
    // A result of 0 is success, which has no causes.
    if (::SetFolderIcon(folder.c_str(), taskId.c_str(), programDirectory.c_str(), priority, progress) == 0) return {};
    return CausesOf(folder, LibraryMessage());
}

std::vector<std::vector<std::string>> ShellLibraryMarker::SetFolderIcons(const std::vector<std::string>& folders,
                                                                         const std::string& taskId,
                                                                         const std::string& programDirectory,
                                                                         int priority, int progress) {
    // The pointers point into the caller's strings and need to stay valid only for the call.
    std::vector<const char*> paths;
    for (const std::string& folder : folders) paths.push_back(folder.c_str());
    std::vector<int> results(folders.size());
    const int count = static_cast<int>(folders.size());
    ::SetFolderIcons(paths.data(), count, taskId.c_str(), programDirectory.c_str(), priority, progress,
                     results.data());
    // One entry per folder at its index, left empty for a folder whose result was 0.
    std::vector<std::vector<std::string>> causes(folders.size());
    for (int i = 0; i < count; ++i)
        if (results[static_cast<std::size_t>(i)] != 0)
            causes[static_cast<std::size_t>(i)] = CausesOf(folders[static_cast<std::size_t>(i)], FolderMessage(i));
    return causes;
}

void ShellLibraryMarker::ClearFolder(const std::string& folder) { ::ClearFolder(folder.c_str()); }

bool ShellLibraryMarker::RefreshScreenIcons() {
    // Below 0 is a failure, raised with the library's words; 1 gives true and any other result
    // false.
    const int result = ::RefreshScreenIcons();
    if (result < 0) throw std::runtime_error(LibraryMessage());
    return result == 1;
}

}  // namespace fq
