#include "openedfile_win.h"

#include "readrefusal.h"
#include "widetext_win.h"

namespace platform::win {
namespace {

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

}  // namespace platform::win
