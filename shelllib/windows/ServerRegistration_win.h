#pragma once
// The registry entries that make the context-menu handler known to COM and
// to the shell: the "Approved" value, the in-process server keys, and the
// handler keys for every file and for folders. They are kept for the whole
// machine (HKEY_CLASSES_ROOT and the Approved list of HKEY_LOCAL_MACHINE)
// or for the current user alone (both under HKEY_CURRENT_USER).
#include <windows.h>

#include <string>

namespace fennquill {

struct ServerEntries {
    std::wstring classId;         // "{...}"
    std::wstring className;       // names the handler keys
    std::wstring description;
    std::wstring progId;          // the library's name, a point, the class name
    std::wstring serverPath;      // the library file as COM is to load it
    std::wstring threadingModel;
};

// A key given by a root and the path below it (empty: the root itself).
struct RegistryKeyPath {
    HKEY root;
    std::wstring path;
};

// Where a registration is kept.
struct RegistrationPlace {
    RegistryKeyPath classes;       // holds CLSID, the ProgID and the file classes "*" and "Folder"
    RegistryKeyPath approvedList;  // the shell's list of approved extensions
    // Machine-wide, an Approved list that cannot be opened or made stands
    // for a caller without administrator rights: unregistration then
    // removes nothing, as registration writes nothing. A user's list is only
    // opened to remove from it, never made: when it is missing it holds no
    // approval, and the rest is removed all the same.
    bool removalNeedsApprovedList;
};

// HKEY_CLASSES_ROOT and HKEY_LOCAL_MACHINE's Approved list.
RegistrationPlace MachineWidePlace();
// HKEY_CURRENT_USER\Software\Classes and HKEY_CURRENT_USER's Approved list.
RegistrationPlace CurrentUserPlace();

enum class RegistrationResult {
    Done,
    NoApprovedList,  // the Approved list could not be opened (or made): nothing was changed
    Incomplete,      // an entry could not be written, or one present could not be removed
};

// Writes the "Approved" value, then the server keys, then the two handler
// keys. Stops at the first entry that cannot be written (Incomplete); what
// was written before it stays.
RegistrationResult RegisterServer(const ServerEntries& entries, const RegistrationPlace& place);

// Removes the "Approved" value, the handler keys and the server keys, in
// that order, passing over what is missing. A key that cannot go (one that
// holds another program's subkeys, say) stays, and the rest is removed all
// the same (Incomplete). Only the keys named after this handler are its
// own: the keys above them, such as CLSID, "*\shellex\ContextMenuHandlers"
// and the Approved list, are shared with the shell and other programs and
// stay, even when registration made them and they are empty now.
RegistrationResult UnregisterServer(const ServerEntries& entries, const RegistrationPlace& place);

}  // namespace fennquill
