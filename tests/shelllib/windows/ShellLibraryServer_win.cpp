/*
 * Looks up a library's COM server exports by name and collects them in a ServerEntryPoints,
 * throwing when any of them is missing. LinkedServer builds that set once, for the library already
 * loaded into this process, and keeps it for the program's life. LoadedLibrary instead loads a
 * further file and frees it on destruction, so entry points taken from it stay callable only while
 * it lives. LinkedLibraryPath reports the file the linked module was loaded from.
 */
#include "ShellLibraryServer_win.h"

#include <stdexcept>
#include <string>

namespace fq::test {
namespace {

// GetProcAddress gives a generic function; the cast goes through the one
// function type that converts to any other without complaint.
template <class Function>
Function EntryPoint(HMODULE library, const char* name) {
    const FARPROC found = GetProcAddress(library, name);
    // A missing export throws instead of leaving a null pointer in the set, so no caller ever
    // calls through null.
    if (found == nullptr) throw std::runtime_error(std::string("the library does not export ") + name);
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

}  // namespace

const CLSID kHandlerClassId = {0x5C1E0A7B, 0x93D4, 0x4F2E, {0xB8, 0xA6, 0x2D, 0x7F, 0x41, 0xC9, 0xE0, 0x53}};
const wchar_t kHandlerClassIdText[] = L"{5C1E0A7B-93D4-4F2E-B8A6-2D7F41C9E053}";

ServerEntryPoints ServerEntryPoints::Of(HMODULE library) {
    ServerEntryPoints server;
    server.GetClassObject = EntryPoint<GetClassObjectFunction>(library, "DllGetClassObject");
    server.CanUnloadNow = EntryPoint<PlainFunction>(library, "DllCanUnloadNow");
    server.RegisterServer = EntryPoint<PlainFunction>(library, "DllRegisterServer");
    server.UnregisterServer = EntryPoint<PlainFunction>(library, "DllUnregisterServer");
    server.Install = EntryPoint<InstallFunction>(library, "DllInstall");
    return server;
}

HMODULE LinkedLibrary() {
    // GetModuleHandleW only finds a module that is already loaded and takes no reference, so the
    // handle stays valid only because the program is linked with the library.
    const HMODULE library = GetModuleHandleW(L"Fennquill.dll");
    if (library == nullptr) throw std::runtime_error("Fennquill.dll is not loaded");
    return library;
}

std::filesystem::path LinkedLibraryPath() {
    wchar_t path[MAX_PATH * 4] = {};
    // The size is counted in wide characters, not bytes.
    GetModuleFileNameW(LinkedLibrary(), path, static_cast<DWORD>(std::size(path)));
    return path;
}

const ServerEntryPoints& LinkedServer() {
    // A function-local static is built on the first call; if that build throws, initialization did
    // not complete, so the next call tries again.
    static const ServerEntryPoints server = ServerEntryPoints::Of(LinkedLibrary());
    return server;
}

LoadedLibrary::LoadedLibrary(const std::filesystem::path& file) : module_(LoadLibraryW(file.c_str())) {
    // Throwing from the constructor means the destructor never runs with a null module.
    if (module_ == nullptr) throw std::runtime_error("cannot load " + file.string());
}

// FreeLibrary drops only the reference this object took; the entry points taken from it must not
// be used afterwards.
LoadedLibrary::~LoadedLibrary() { FreeLibrary(module_); }

}  // namespace fq::test
