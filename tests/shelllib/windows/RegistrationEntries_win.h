#pragma once
// The handler's registration as the tests read it back, and the system's
// registration tool that writes it in this prefix.
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ShellLibraryServer_win.h"

namespace fq::test {

inline const std::wstring kClassId = kHandlerClassIdText;
inline const std::wstring kClassKey = L"CLSID\\" + kClassId;
inline const std::wstring kProgId = L"Fennquill.ContextMenuDemo";
inline const std::wstring kDescription = L"Context Menu Shell Extension Example";
inline const std::wstring kApprovedKey = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Shell Extensions\\Approved";
inline const std::wstring kFileHandlerKey = L"*\\shellex\\ContextMenuHandlers\\ContextMenuDemo";
inline const std::wstring kFolderHandlerKey = L"Folder\\shellex\\ContextMenuHandlers\\ContextMenuDemo";

// The keys that belong to this class alone, below the classes' key.
inline const std::vector<std::wstring> kOwnKeys = {kClassKey, kProgId, kFileHandlerKey, kFolderHandlerKey};

struct Entry {
    HKEY root;
    std::wstring key;
    std::wstring name;  // empty: the default value
    std::wstring data;
};

// The machine-wide registration, in the order it is written.
std::vector<Entry> EveryEntry(const std::wstring& serverPath);

std::string Narrow(const std::wstring& text);

// The linked library as its registration is to name it: its short form
// when the build tree's path holds a space.
std::wstring RegisteredLinkedLibrary();

// Starts the system's registration tool in this prefix and gives its exit
// code; fails the test when it does not end in time.
DWORD RunRegsvr32(const std::wstring& switches, const std::filesystem::path& library);

}  // namespace fq::test
