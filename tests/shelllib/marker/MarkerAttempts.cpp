#include "MarkerAttempts.h"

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

std::string UnmarkingError(const std::string& folder) {
    return ErrorOf([&] { ClearFolder(folder.c_str()); });
}

std::string MarkerOfSize(std::size_t size) {
    std::string text = std::string("[.ShellCLassInfo]\r\nTaskId=") + kTask + "\r\n";
    const std::string comment = ";" + std::string(61, '-') + "\r\n";
    while (text.size() + comment.size() <= size) text += comment;
    if (text.size() < size) text += ";" + std::string(size - text.size() - 1, '-');
    return text;
}

}  // namespace fennquill::test
