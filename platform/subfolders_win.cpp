/*
 * Checks the path's own attributes first, then searches folder\* and keeps entries marked as
 * folders that are not reparse points. Their names are converted to UTF-8.
 */
#include <windows.h>

#include "subfolders.h"
#include "widetext_win.h"

namespace platform {
namespace {

bool IsReparsePoint(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }

bool IsRealFolder(const WIN32_FIND_DATAW& found) {
    return (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && !IsReparsePoint(found.dwFileAttributes);
}

bool IsDotEntry(const wchar_t* name) { return wcscmp(name, L".") == 0 || wcscmp(name, L"..") == 0; }

}  // namespace

std::vector<std::string> SubfolderNames(const std::string& folder, Links links) {
    const std::wstring wide = win::WideFromUtf8(folder);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return {};
    // With Links::Follow a linked starting folder is still listed; only its entries are filtered.
    if (links == Links::NotFollowed && IsReparsePoint(attributes)) return {};
    WIN32_FIND_DATAW found{};
    // FindExInfoBasic leaves out short names, and FIND_FIRST_EX_LARGE_FETCH asks for larger
    // batches per call.
    const HANDLE search = FindFirstFileExW((wide + L"\\*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                           nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) return {};
    std::vector<std::string> names;
    // The first entry is already in found, so the test comes after each pass.
    do {
        if (!IsDotEntry(found.cFileName) && IsRealFolder(found)) names.push_back(win::Utf8FromWide(found.cFileName));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

}  // namespace platform
