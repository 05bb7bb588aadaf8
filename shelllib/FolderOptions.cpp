// The library's exports: the folder marker behind a C boundary that no
// exception crosses.
#include <algorithm>
#include <cstring>
#include <exception>
#include <iterator>
#include <string>
#include <vector>

#include "Fennquill.h"
#include "FolderMarking.h"
#include "IconRefresh.h"
#include "broadcast.h"

namespace {

// The messages of the calling thread, in one object: built with MinGW, a
// second thread_local object with a destructor in this library corrupted
// the heap when a thread that had used them ended.
struct Messages {
    // Of the last failure.
    std::string last;
    // Of each folder of the last SetFolderIcons, empty where it was marked.
    std::vector<std::string> folders;
};
thread_local Messages g_messages;

std::string Text(const char* text) { return text == nullptr ? std::string() : std::string(text); }

// Runs work; a failure becomes the thread's last error and the given result.
template <class Work>
int Guarded(int failed, Work work) {
    try {
        return work();
    } catch (const std::exception& error) {
        g_messages.last = error.what();
    } catch (...) {
        g_messages.last = "Unknown error in the folder marker";
    }
    return failed;
}

// Copies text into buffer as GetLastMarkerError does.
int CopyOut(const std::string& text, char* buffer, int capacity) {
    if (buffer != nullptr && capacity > 0) {
        const std::size_t copied = std::min(text.size(), static_cast<std::size_t>(capacity - 1));
        std::memcpy(buffer, text.data(), copied);
        buffer[copied] = '\0';
    }
    return static_cast<int>(text.size());
}

std::string Lines(const std::vector<std::string>& causes) {
    std::string lines;
    for (const std::string& cause : causes) lines += (lines.empty() ? "" : "\n") + cause;
    return lines;
}

// The number of folders that failed; each folder's message in
// g_messages.folders.
int MarkEach(const char* const* folders, int count, const char* taskId, const char* programDir, int priority,
             int progress, int* results) {
    std::vector<std::string> paths;
    std::transform(folders, folders + count, std::back_inserter(paths), Text);
    int failures = 0;
    for (const std::vector<std::string>& causes :
         fennquill::MarkFolders(paths, Text(taskId), Text(programDir), priority, progress)) {
        const bool failed = !causes.empty();
        if (results != nullptr) results[g_messages.folders.size()] = failed ? 1 : 0;
        failures += failed ? 1 : 0;
        g_messages.folders.push_back(Lines(causes));
    }
    return failures;
}

}  // namespace

extern "C" {

int SetFolderIcon(const char* folder, const char* taskId, const char* programDir, int priority, int progress) {
    return Guarded(1, [&] {
        fennquill::MarkFolder(Text(folder), Text(taskId), Text(programDir), priority, progress);
        return 0;
    });
}

void ClearFolder(const char* folder) {
    Guarded(0, [&] {
        fennquill::UnmarkFolder(Text(folder));
        return 0;
    });
}

// On Linux the setting is looked for where the program never writes it,
// and the call ends with 0 having changed nothing (Fennquill.h): marking has
// made the file managers redraw the folder already.
int RefreshScreenIcons(void) {
    return Guarded(-1, [] {
        const auto setting = fennquill::UserIconSizeSetting();
        return fennquill::RefreshIcons(*setting, platform::BroadcastSettingChange) ? 1 : 0;
    });
}

int SetFolderIcons(const char* const* folders, int count, const char* taskId, const char* programDir, int priority,
                   int progress, int* results) {
    if (folders == nullptr || count < 0) count = 0;
    g_messages.folders.clear();
    const int failures =
        Guarded(-1, [&] { return MarkEach(folders, count, taskId, programDir, priority, progress, results); });
    if (failures >= 0) return failures;
    // The pass could not be made at all: every folder failed, for the one reason.
    g_messages.folders.clear();
    for (int i = 0; results != nullptr && i < count; ++i) results[i] = 1;
    Guarded(0, [&] {
        g_messages.folders.assign(static_cast<std::size_t>(count), g_messages.last);
        return 0;
    });
    return count;
}

int GetFolderMarkerError(int index, char* buffer, int capacity) {
    if (index < 0 || static_cast<std::size_t>(index) >= g_messages.folders.size()) {
        CopyOut(std::string(), buffer, capacity);
        return -1;
    }
    return CopyOut(g_messages.folders[static_cast<std::size_t>(index)], buffer, capacity);
}

int GetLastMarkerError(char* buffer, int capacity) { return CopyOut(g_messages.last, buffer, capacity); }

}  // extern "C"
