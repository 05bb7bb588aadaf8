#include "ShellLibraryMarker.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Fennquill.h"

namespace fq {
namespace {

std::string LibraryMessage() {
    std::string message(static_cast<std::size_t>(GetLastMarkerError(nullptr, 0)), '\0');
    GetLastMarkerError(message.data(), static_cast<int>(message.size()) + 1);
    return message;
}

// The library says each thing it could not write on a line of its own.
std::vector<std::string> LinesOf(const std::string& message) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start <= message.size();) {
        const std::size_t end = std::min(message.find('\n', start), message.size());
        if (end > start) lines.push_back(message.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::vector<std::string> ShellLibraryMarker::SetFolderIcon(const std::string& folder, const std::string& taskId,
                                                           const std::string& programDirectory, int priority,
                                                           int progress) {
    if (::SetFolderIcon(folder.c_str(), taskId.c_str(), programDirectory.c_str(), priority, progress) == 0) return {};
    std::vector<std::string> causes = LinesOf(LibraryMessage());
    if (causes.empty()) causes.push_back("Unable to mark " + folder);
    return causes;
}

void ShellLibraryMarker::ClearFolder(const std::string& folder) { ::ClearFolder(folder.c_str()); }

bool ShellLibraryMarker::RefreshScreenIcons() {
    const int result = ::RefreshScreenIcons();
    if (result < 0) throw std::runtime_error(LibraryMessage());
    return result == 1;
}

}  // namespace fq
