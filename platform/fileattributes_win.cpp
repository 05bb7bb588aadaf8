/*
 * Windows side of the attribute functions: each converts the UTF-8 path to wide text and calls the
 * system. Existence, folder and read-only checks all go through GetFileAttributesOf, which gives
 * kInvalidAttributes for an empty path without asking the system. Setting with links followed is
 * left to SetFileAttributesW; otherwise the path is opened once and set through that handle.
 */
#include "fileattributes.h"

#include <windows.h>

#include "openedfile_win.h"
#include "widetext_win.h"

namespace platform {

bool IsExistingDirectory(const std::string& path) {
    const unsigned attributes = GetFileAttributesOf(path);
    return attributes != kInvalidAttributes && (attributes & kAttributeDirectory) != 0;
}

bool PathExists(const std::string& path) { return GetFileAttributesOf(path) != kInvalidAttributes; }

unsigned GetFileAttributesOf(const std::string& path) {
    if (path.empty()) return kInvalidAttributes;
    // A failed lookup gives INVALID_FILE_ATTRIBUTES, the same value as kInvalidAttributes.
    return GetFileAttributesW(win::WideFromUtf8(path).c_str());
}

bool IsReadOnly(const std::string& path) {
    const unsigned attributes = GetFileAttributesOf(path);
    return attributes != kInvalidAttributes && (attributes & kAttributeReadOnly) != 0;
}

namespace {

// As SetFileAttributesW sets them: NORMAL alongside, which alone clears them.
bool SetAttributesOfOpened(HANDLE file, unsigned attributes) {
    // Times left at zero in FILE_BASIC_INFO are kept as they are, so only the attributes change.
    FILE_BASIC_INFO info{};
    info.FileAttributes = (attributes & ~FILE_ATTRIBUTE_DIRECTORY) | FILE_ATTRIBUTE_NORMAL;
    return SetFileInformationByHandle(file, FileBasicInfo, &info, sizeof info) != 0;
}

}  // namespace

bool SetFileAttributesOf(const std::string& path, unsigned attributes, Links links) {
    if (path.empty()) return false;
    const std::wstring wide = win::WideFromUtf8(path);
    if (links == Links::Follow) return SetFileAttributesW(wide.c_str(), attributes) != 0;
    // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself rather than what it names;
    // FILE_FLAG_BACKUP_SEMANTICS lets a folder open.
    const HANDLE file = CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    // When win::StandsForAnotherName holds for the opened handle, nothing is set and the call
    // returns false.
    const bool set = !win::StandsForAnotherName(file) && SetAttributesOfOpened(file, attributes);
    CloseHandle(file);
    return set;
}

bool DeleteFileAt(const std::string& path) {
    return !path.empty() && DeleteFileW(win::WideFromUtf8(path).c_str()) != 0;
}

}  // namespace platform
