/*
 * Builds the registry values the handler's registration should hold and names the library the way
 * its registration is to name it. It also runs the system's regsvr32 on a library and returns its
 * exit code. EveryEntry pairs each key with its root, value name and data from the header's
 * constants, and an empty name stands for a key's default value.
 */
#include "RegistrationEntries_win.h"

#include <gtest/gtest.h>

namespace fq::test {

std::vector<Entry> EveryEntry(const std::wstring& serverPath) {
    return {
        {HKEY_LOCAL_MACHINE, kApprovedKey, kClassId, kDescription},
        {HKEY_CLASSES_ROOT, kClassKey, L"", kDescription},
        {HKEY_CLASSES_ROOT, kClassKey + L"\\InprocServer32", L"", serverPath},
        {HKEY_CLASSES_ROOT, kClassKey + L"\\InprocServer32", L"ThreadingModel", L"Apartment"},
        {HKEY_CLASSES_ROOT, kProgId, L"", kDescription},
        {HKEY_CLASSES_ROOT, kProgId + L"\\Clsid", L"", kClassId},
        {HKEY_CLASSES_ROOT, kClassKey + L"\\ProgID", L"", kProgId},
        {HKEY_CLASSES_ROOT, kFileHandlerKey, L"", kClassId},
        {HKEY_CLASSES_ROOT, kFolderHandlerKey, L"", kClassId},
    };
}

std::string Narrow(const std::wstring& text) { return std::filesystem::path(text).string(); }

std::wstring RegisteredLinkedLibrary() {
    const std::wstring path = LinkedLibraryPath().wstring();
    // A path without a space is returned as it is. Otherwise GetShortPathNameW's form of it is
    // returned.
    if (path.find(L' ') == std::wstring::npos) return path;
    wchar_t shortPath[MAX_PATH * 2] = {};
    GetShortPathNameW(path.c_str(), shortPath, MAX_PATH * 2);
    return shortPath;
}

DWORD RunRegsvr32(const std::wstring& switches, const std::filesystem::path& library) {
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    const std::wstring program = std::wstring(system) + L"\\regsvr32.exe";
    // The command line begins with the program name, as the first token, and quotes the library
    // path.
    std::wstring commandLine = L"regsvr32.exe " + switches + L" \"" + library.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, so it gets the string's writable buffer.
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        ADD_FAILURE() << "cannot start regsvr32: " << GetLastError();
        // All bits set marks that no exit code was obtained.
        return ~0UL;
    }
    DWORD exitCode = ~0UL;
    // Waits at most 60000 ms; only a process that ended gives its real exit code.
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &exitCode);
    else {
        TerminateProcess(process.hProcess, 1);
        ADD_FAILURE() << "regsvr32 did not end within a minute";
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return exitCode;
}

}  // namespace fq::test
