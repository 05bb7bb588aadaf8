// The library's COM server entry points: its one class object, whether it
// may be unloaded, and its registration for the machine or for one user.
#include <windows.h>
#include <olectl.h>
#include <shlobj.h>

#include <string>

#include "ContextMenuClass_win.h"
#include "ContextMenuFactory_win.h"
#include "LibraryFile_win.h"
#include "ServerLifetime_win.h"
#include "ServerRegistration_win.h"

namespace {

std::wstring ClassIdText(REFCLSID classId) {
    wchar_t text[39] = {};
    StringFromGUID2(classId, text, 39);
    return text;
}

fennquill::ServerEntries ContextMenuServerEntries() {
    const std::wstring library = fennquill::LibraryPath();
    return {
        ClassIdText(fennquill::kContextMenuClassId),
        fennquill::kContextMenuClassName,
        fennquill::kContextMenuDescription,
        fennquill::BaseNameOf(library) + L"." + fennquill::kContextMenuClassName,
        fennquill::ServerPathOf(library),
        fennquill::kContextMenuThreadingModel,
    };
}

// Explorer keeps the handlers it has read; this notice makes it read them
// again, so that a registration takes effect without restarting it. It is
// sent after a complete registration or unregistration only.
void TellTheShellAssociationsChanged() { SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr); }

fennquill::RegistrationResult RegisterAndTellTheShell(const fennquill::RegistrationPlace& place) {
    const fennquill::RegistrationResult result = fennquill::RegisterServer(ContextMenuServerEntries(), place);
    if (result == fennquill::RegistrationResult::Done) TellTheShellAssociationsChanged();
    return result;
}

fennquill::RegistrationResult UnregisterAndTellTheShell(const fennquill::RegistrationPlace& place) {
    const fennquill::RegistrationResult result = fennquill::UnregisterServer(ContextMenuServerEntries(), place);
    if (result == fennquill::RegistrationResult::Done) TellTheShellAssociationsChanged();
    return result;
}

bool NamesTheCurrentUser(PCWSTR commandLine) {
    return commandLine != nullptr && CompareStringOrdinal(commandLine, -1, L"user", -1, TRUE) == CSTR_EQUAL;
}

// No C++ exception may reach the caller of an entry point: a failure is E_FAIL.
template <class Work>
HRESULT Reported(Work work) noexcept {
    try {
        return work();
    } catch (...) {
        return E_FAIL;
    }
}

}  // namespace

extern "C" {

STDAPI DllGetClassObject(REFCLSID classId, REFIID iid, LPVOID* object) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (!IsEqualCLSID(classId, fennquill::kContextMenuClassId)) return CLASS_E_CLASSNOTAVAILABLE;
    return fennquill::TContextMenuFactory::Instance().QueryInterface(iid, object);
}

STDAPI DllCanUnloadNow() { return fennquill::server::IsInUse() ? S_FALSE : S_OK; }

// Without administrator rights the machine's Approved list cannot be opened,
// and nothing is written; that has always been success.
STDAPI DllRegisterServer() {
    return Reported([] {
        const fennquill::RegistrationResult result = RegisterAndTellTheShell(fennquill::MachineWidePlace());
        return result == fennquill::RegistrationResult::Incomplete ? E_FAIL : S_OK;
    });
}

// What cannot be removed is passed over, as always: the answer is success
// whatever stays.
STDAPI DllUnregisterServer() {
    return Reported([] {
        UnregisterAndTellTheShell(fennquill::MachineWidePlace());
        return S_OK;
    });
}

// With the command line "user", in any case, for the current user alone:
// install registers the handler under HKEY_CURRENT_USER, which needs no
// administrator rights (regsvr32 /n /i:user), and !install removes that
// registration (regsvr32 /u /n /i:user). An entry that cannot be written is
// E_FAIL, and what was written before it stays; an entry present that cannot
// be removed is E_FAIL too, and the rest is removed all the same.
// Any other command line, none or an empty one included, is refused with
// E_INVALIDARG and changes nothing. The machine-wide registration has entry
// points of its own, and a mistaken command line taken for it would, without
// administrator rights, meet its silent success and pass for a registration.
STDAPI DllInstall(BOOL install, PCWSTR commandLine) {
    if (!NamesTheCurrentUser(commandLine)) return E_INVALIDARG;
    return Reported([install] {
        const fennquill::RegistrationPlace user = fennquill::CurrentUserPlace();
        const fennquill::RegistrationResult result =
            install ? RegisterAndTellTheShell(user) : UnregisterAndTellTheShell(user);
        return result == fennquill::RegistrationResult::Done ? S_OK : E_FAIL;
    });
}

}  // extern "C"
