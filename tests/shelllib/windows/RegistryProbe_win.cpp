/*
 * Reads registry values and keys for the checks, and provides objects that change the registry on
 * construction and undo the change in their destructor. A test can make a private key under its
 * own HKEY_CURRENT_USER and point HKEY_CLASSES_ROOT or HKEY_LOCAL_MACHINE at it with
 * PredefinedKeyOverride; the objects then unwind in reverse order of declaration. Construction
 * failures throw std::runtime_error. Failed deletions in MissingKeysRestorer and PlantedString are
 * reported as test failures, since destructors do not throw.
 */
#include "RegistryProbe_win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace fq::test {
namespace {

// RegCreateKeyExW also creates missing keys above path, with the same options. The handle is only
// needed long enough to close it.
void MakeSubkey(HKEY parent, const std::wstring& path, DWORD options) {
    HKEY made = nullptr;
    if (RegCreateKeyExW(parent, path.c_str(), 0, nullptr, options, KEY_ALL_ACCESS, nullptr, &made, nullptr) !=
        ERROR_SUCCESS)
        throw std::runtime_error("cannot make a registry key");
    RegCloseKey(made);
}

// "a\b\c" gives "a", "a\b" and "a\b\c".
std::vector<std::wstring> KeyAndTheKeysAbove(const std::wstring& key) {
    std::vector<std::wstring> keys;
    // Each backslash ends one prefix. A key with no backslash gives just itself.
    for (std::size_t end = key.find(L'\\'); end != std::wstring::npos; end = key.find(L'\\', end + 1))
        keys.push_back(key.substr(0, end));
    keys.push_back(key);
    return keys;
}

// Counts backslashes, so "a\b" has depth 1. MissingKeysRestorer orders its deletions by this
// count.
std::ptrdiff_t Depth(const std::wstring& key) { return std::count(key.begin(), key.end(), L'\\'); }

std::string Narrow(const std::wstring& text) { return std::filesystem::path(text).string(); }

}  // namespace

// Queries twice: first without a buffer for the type and size, then into a zero-filled buffer one
// character longer than reported. The text therefore ends even if the stored data lacks a
// terminator. Any type but REG_SZ gives nothing.
std::optional<std::wstring> StringValue(HKEY root, const std::wstring& key, const std::wstring& name) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) return std::nullopt;
    // A null value name addresses the key's default value.
    const wchar_t* valueName = name.empty() ? nullptr : name.c_str();
    DWORD type = REG_NONE;
    DWORD bytes = 0;
    std::optional<std::wstring> text;
    if (RegQueryValueExW(opened, valueName, nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS && type == REG_SZ) {
        std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
        if (RegQueryValueExW(opened, valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &bytes) ==
            ERROR_SUCCESS)
            text = std::wstring(buffer.data());
    }
    RegCloseKey(opened);
    return text;
}

bool KeyExists(HKEY root, const std::wstring& key) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
    RegCloseKey(opened);
    return true;
}

PrivateKey::PrivateKey(const std::wstring& name, Kind kind) : path_(L"Software\\" + name) {
    // Removes whatever is left under this name before creating, so the key starts empty.
    RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
    // The keys above are made first and lasting: made along with a volatile
    // key they would be volatile too, and refuse every lasting key after.
    HKEY software = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_CREATE_SUB_KEY,
                        nullptr, &software, nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("cannot open the test's Software key");
    const DWORD options = kind == Kind::Volatile ? REG_OPTION_VOLATILE : REG_OPTION_NON_VOLATILE;
    const LSTATUS made =
        RegCreateKeyExW(software, name.c_str(), 0, nullptr, options, KEY_ALL_ACCESS, nullptr, &key_, nullptr);
    RegCloseKey(software);
    if (made != ERROR_SUCCESS) throw std::runtime_error("cannot make a private registry key");
}

PrivateKey::~PrivateKey() {
    // The handle is closed before the tree is deleted.
    RegCloseKey(key_);
    RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
}

void MakeVolatileSubkey(HKEY parent, const std::wstring& path) { MakeSubkey(parent, path, REG_OPTION_VOLATILE); }

void MakeLastingSubkey(HKEY parent, const std::wstring& path) { MakeSubkey(parent, path, REG_OPTION_NON_VOLATILE); }

// Collects each key and the keys above it that are missing now, without duplicates. Example: for
// "a\b\c" with only "a" present, missing gets "a\b" and then "a\b\c".
MissingKeysRestorer::MissingKeysRestorer(HKEY root, const std::vector<std::wstring>& keys) : root_(root) {
    for (const std::wstring& key : keys)
        for (const std::wstring& path : KeyAndTheKeysAbove(key))
            if (!KeyExists(root, path) && std::find(missing_.begin(), missing_.end(), path) == missing_.end())
                missing_.push_back(path);
    // RegDeleteKeyW removes only keys without subkeys, so children must go first. After sorting,
    // the example holds "a\b\c" then "a\b"; the sort is stable, so equal depths keep their found
    // order.
    std::stable_sort(missing_.begin(), missing_.end(),
                     [](const std::wstring& a, const std::wstring& b) { return Depth(a) > Depth(b); });
}

MissingKeysRestorer::~MissingKeysRestorer() {
    for (const std::wstring& key : missing_) {
        const LSTATUS deleted = RegDeleteKeyW(root_, key.c_str());
        // ERROR_FILE_NOT_FOUND means the test never made that key, which is no failure.
        if (deleted != ERROR_SUCCESS && deleted != ERROR_FILE_NOT_FOUND)
            ADD_FAILURE() << "a key the test made cannot go: " << Narrow(key) << " (error " << deleted << ")";
    }
}

PlantedString::PlantedString(HKEY root, const std::wstring& key, const std::wstring& name, const std::wstring& data)
    : root_(root), key_(key), name_(name), madeTheKey_(!KeyExists(root, key)) {
    HKEY opened = nullptr;
    if (RegCreateKeyExW(root, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &opened,
                        nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("cannot make the key of a planted value");
    // The byte count includes the terminating null character.
    const DWORD bytes = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
    const LSTATUS set = RegSetValueExW(opened, name.empty() ? nullptr : name.c_str(), 0, REG_SZ,
                                       reinterpret_cast<const BYTE*>(data.c_str()), bytes);
    RegCloseKey(opened);
    if (set != ERROR_SUCCESS) throw std::runtime_error("cannot plant a registry value");
}

PlantedString::~PlantedString() {
    const wchar_t* valueName = name_.empty() ? nullptr : name_.c_str();
    // If this object made the key, the key goes with the value; otherwise only the value is
    // deleted.
    const LSTATUS deleted =
        madeTheKey_ ? RegDeleteKeyW(root_, key_.c_str()) : RegDeleteKeyValueW(root_, key_.c_str(), valueName);
    if (deleted != ERROR_SUCCESS && deleted != ERROR_FILE_NOT_FOUND)
        ADD_FAILURE() << "a planted value cannot go: " << Narrow(key_ + L" : " + name_) << " (error " << deleted << ")";
}

SharedCurrentUserKey::SharedCurrentUserKey() {
    if (RegOpenCurrentUser(KEY_ALL_ACCESS, &key_) != ERROR_SUCCESS)
        throw std::runtime_error("cannot open the user's own registry key");
}

SharedCurrentUserKey::~SharedCurrentUserKey() { RegCloseKey(key_); }

PredefinedKeyOverride::PredefinedKeyOverride(HKEY predefined, HKEY replacement) : predefined_(predefined) {
    if (RegOverridePredefKey(predefined, replacement) != ERROR_SUCCESS)
        throw std::runtime_error("cannot redirect a predefined registry key");
}

// Passing null restores the predefined key's default mapping for this process.
PredefinedKeyOverride::~PredefinedKeyOverride() { RegOverridePredefKey(predefined_, nullptr); }

}  // namespace fq::test
