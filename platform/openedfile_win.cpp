/*
 * Checks on Windows that what is at a path may be read, raising for the first thing the rules
 * forbid. CheckFileAt opens the path for its attributes without following a reparse point and
 * passes the handle to CheckOpenedFile. That call tests the handle's type first, then a reparse
 * point standing for another name, then the folder attribute and the size. The handle is closed
 * whether the checks pass or raise. FailToOpen tells a missing file or path apart from every other
 * system error.
 */
#include "openedfile_win.h"

#include "readrefusal.h"
#include "widetext_win.h"

namespace platform::win {
namespace {

// Only types other than FILE_TYPE_DISK reach here; an unknown type reads as not a file.
std::string KindOf(DWORD fileType) {
    switch (fileType) {
        case FILE_TYPE_PIPE: return "a pipe";
        case FILE_TYPE_CHAR: return "a device";
        default: return "not a file";
    }
}

}  // namespace

bool StandsForAnotherName(DWORD attributes, DWORD reparseTag) {
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && IsReparseTagNameSurrogate(reparseTag);
}

bool StandsForAnotherName(HANDLE file) {
    FILE_ATTRIBUTE_TAG_INFO tag{};
    // A handle whose tag cannot be read counts as no link.
    return GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag, sizeof tag) &&
           StandsForAnotherName(tag.FileAttributes, tag.ReparseTag);
}

void FailToOpen(const std::string& path, DWORD error) {
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) FailAsMissing(path, SystemErrorText(error));
    RefuseToRead(path, SystemErrorText(error));
}

void CheckOpenedFile(const std::string& path, HANDLE file, const ReadRules& rules) {
    const DWORD type = GetFileType(file);
    if (type != FILE_TYPE_DISK) RefuseToRead(path, NotARegularFile(KindOf(type)));
    if (rules.links == Links::NotFollowed && StandsForAnotherName(file)) RefuseToRead(path, kLinkNotFollowed);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info)) FailToOpen(path, GetLastError());
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) RefuseToRead(path, NotARegularFile("a folder"));
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size)) FailToOpen(path, GetLastError());
    if (static_cast<unsigned long long>(size.QuadPart) > rules.maxSize) RefuseAsTooLarge(path, rules.maxSize);
}

void CheckFileAt(const std::string& path, const ReadRules& rules) {
    const HANDLE file = CreateFileW(WideFromUtf8(path).c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) FailToOpen(path, GetLastError());
    try {
        CheckOpenedFile(path, file, rules);
    } catch (...) {
        CloseHandle(file);
        throw;
    }
    CloseHandle(file);
}

}  // namespace platform::win
