#include "ServerRegistration_win.h"

#include <vector>

namespace fennquill {
namespace {

// The shell of the NT family loads only approved extensions; a 64-bit
// library runs on no other.
constexpr wchar_t kApprovedListPath[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Shell Extensions\\Approved";

class ScopedKey {
public:
    ScopedKey() = default;
    ~ScopedKey() {
        if (handle_ != nullptr) RegCloseKey(handle_);
    }
    ScopedKey(const ScopedKey&) = delete;
    ScopedKey& operator=(const ScopedKey&) = delete;

    HKEY Get() const { return handle_; }
    HKEY* Put() { return &handle_; }

private:
    HKEY handle_ = nullptr;
};

// A string value of a key below the classes; name empty: the key's default value.
struct ClassesString {
    std::wstring key;
    std::wstring name;
    std::wstring data;
};

std::wstring ClassKey(const ServerEntries& entries) { return L"CLSID\\" + entries.classId; }

std::wstring HandlerKey(const wchar_t* fileClass, const ServerEntries& entries) {
    return std::wstring(fileClass) + L"\\shellex\\ContextMenuHandlers\\" + entries.className;
}

// In the order they are written: the server keys, then the two handler keys.
std::vector<ClassesString> ClassesStrings(const ServerEntries& entries) {
    const std::wstring classKey = ClassKey(entries);
    return {
        {classKey, L"", entries.description},
        {classKey + L"\\InprocServer32", L"", entries.serverPath},
        {classKey + L"\\InprocServer32", L"ThreadingModel", entries.threadingModel},
        {entries.progId, L"", entries.description},
        {entries.progId + L"\\Clsid", L"", entries.classId},
        {classKey + L"\\ProgID", L"", entries.progId},
        {HandlerKey(L"*", entries), L"", entries.classId},
        {HandlerKey(L"Folder", entries), L"", entries.classId},
    };
}

// The keys named after this handler, in the order they are removed: the
// handler keys, then the server keys, each after the keys below it.
std::vector<std::wstring> OwnClassesKeys(const ServerEntries& entries) {
    const std::wstring classKey = ClassKey(entries);
    return {
        HandlerKey(L"*", entries),
        HandlerKey(L"Folder", entries),
        classKey + L"\\ProgID",
        entries.progId + L"\\Clsid",
        entries.progId,
        classKey + L"\\InprocServer32",
        classKey,
    };
}

std::wstring PathBelow(const RegistryKeyPath& base, const std::wstring& path) {
    return base.path.empty() ? path : base.path + L"\\" + path;
}

// Opens the key to set values, creating it (and the keys above it) when missing.
LSTATUS OpenOrCreate(const RegistryKeyPath& key, ScopedKey& opened) {
    return RegCreateKeyExW(key.root, key.path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr,
                           opened.Put(), nullptr);
}

bool SetString(HKEY key, const std::wstring& name, const std::wstring& data) {
    const wchar_t* valueName = name.empty() ? nullptr : name.c_str();
    const DWORD bytes = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()), bytes) ==
           ERROR_SUCCESS;
}

bool WriteClassesString(const RegistrationPlace& place, const ClassesString& value) {
    ScopedKey key;
    return OpenOrCreate({place.classes.root, PathBelow(place.classes, value.key)}, key) == ERROR_SUCCESS &&
           SetString(key.Get(), value.name, value.data);
}

// What is missing counts as removed.
bool Removed(LSTATUS status) { return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND; }

// Deletes the key only when it has no subkeys.
bool RemoveClassesKey(const RegistrationPlace& place, const std::wstring& path) {
    return Removed(RegDeleteKeyW(place.classes.root, PathBelow(place.classes, path).c_str()));
}

bool RemoveApproval(HKEY approvedList, const ServerEntries& entries) {
    return Removed(RegDeleteValueW(approvedList, entries.classId.c_str()));
}

LSTATUS OpenApprovedListToRemoveFrom(const RegistrationPlace& place, ScopedKey& list) {
    if (place.removalNeedsApprovedList) return OpenOrCreate(place.approvedList, list);
    return RegOpenKeyExW(place.approvedList.root, place.approvedList.path.c_str(), 0, KEY_SET_VALUE, list.Put());
}

}  // namespace

RegistrationPlace MachineWidePlace() {
    return {{HKEY_CLASSES_ROOT, L""}, {HKEY_LOCAL_MACHINE, kApprovedListPath}, true};
}

RegistrationPlace CurrentUserPlace() {
    return {{HKEY_CURRENT_USER, L"Software\\Classes"}, {HKEY_CURRENT_USER, kApprovedListPath}, false};
}

RegistrationResult RegisterServer(const ServerEntries& entries, const RegistrationPlace& place) {
    ScopedKey approvedList;
    if (OpenOrCreate(place.approvedList, approvedList) != ERROR_SUCCESS) return RegistrationResult::NoApprovedList;
    if (!SetString(approvedList.Get(), entries.classId, entries.description)) return RegistrationResult::Incomplete;
    for (const ClassesString& value : ClassesStrings(entries))
        if (!WriteClassesString(place, value)) return RegistrationResult::Incomplete;
    return RegistrationResult::Done;
}

RegistrationResult UnregisterServer(const ServerEntries& entries, const RegistrationPlace& place) {
    ScopedKey approvedList;
    const LSTATUS opened = OpenApprovedListToRemoveFrom(place, approvedList);
    if (opened != ERROR_SUCCESS && place.removalNeedsApprovedList) return RegistrationResult::NoApprovedList;
    // A list that is missing holds no approval to remove.
    bool everythingRemoved = opened == ERROR_SUCCESS ? RemoveApproval(approvedList.Get(), entries) : Removed(opened);
    for (const std::wstring& key : OwnClassesKeys(entries))
        everythingRemoved = RemoveClassesKey(place, key) && everythingRemoved;
    return everythingRemoved ? RegistrationResult::Done : RegistrationResult::Incomplete;
}

}  // namespace fennquill
