#include <windows.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "OsTestEnvironment.h"
#include "TestEnvironment.h"

namespace fq::test {
namespace {

// The program's HKEY_CURRENT_USER is redirected to a key of its own below
// this one, so that what the tests write to the registry leaves with it.
const std::wstring kRunsKey = L"Software\\Fennquill test runs";

std::wstring g_userKeyPath;
HKEY g_userKey = nullptr;

std::wstring HexDigits(unsigned value) {
    wchar_t digits[9];
    for (int i = 7; i >= 0; --i, value >>= 4) digits[i] = L"0123456789abcdef"[value & 0xF];
    digits[8] = L'\0';
    return digits;
}

// The application-data folder is named among the user's shell folders, which
// the system reads from the user's registry key. The programs a test starts
// read the prefix's own, which is set to the test program's folder for its
// run (so the prefix serves one test program at a time) and given back after.
const wchar_t kShellFolders[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
const wchar_t kApplicationData[] = L"AppData";

struct RegistryText {
    DWORD type = REG_NONE;
    std::vector<BYTE> bytes;
};
RegistryText g_applicationDataBefore;

RegistryText ReadValue(HKEY root, const wchar_t* key, const wchar_t* name) {
    RegistryText value;
    DWORD size = 0;
    if (RegGetValueW(root, key, name, RRF_RT_ANY | RRF_NOEXPAND, &value.type, nullptr, &size) != ERROR_SUCCESS) return {};
    value.bytes.resize(size);
    if (RegGetValueW(root, key, name, RRF_RT_ANY | RRF_NOEXPAND, &value.type, value.bytes.data(), &size) != ERROR_SUCCESS)
        return {};
    return value;
}

bool WriteValue(HKEY root, const wchar_t* key, const wchar_t* name, const RegistryText& value) {
    return RegSetKeyValueW(root, key, name, value.type, value.bytes.data(), static_cast<DWORD>(value.bytes.size())) ==
           ERROR_SUCCESS;
}

RegistryText PathValue(const std::filesystem::path& folder) {
    const std::wstring path = folder.wstring();
    const auto* bytes = reinterpret_cast<const BYTE*>(path.c_str());
    return {REG_SZ, std::vector<BYTE>(bytes, bytes + (path.size() + 1) * sizeof(wchar_t))};
}

// root: the prefix's key of the user, or the program's own.
void UseApplicationDataFolder(HKEY root, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    if (!WriteValue(root, kShellFolders, kApplicationData, PathValue(folder)))
        throw std::runtime_error("cannot name the test program's application-data folder");
}

// The user's regional formats, which the system keeps for the whole prefix:
// what was there before comes back afterwards.
constexpr LCTYPE kFormatTypes[] = {LOCALE_SSHORTDATE, LOCALE_STIMEFORMAT};
// The pictures that write dates as the C locale does.
constexpr const wchar_t* kTestPictures[] = {L"MM/dd/yyyy", L"HH:mm:ss"};
std::wstring g_formatsBefore[2];

std::wstring LocaleText(const wchar_t* locale, LCTYPE type) {
    wchar_t text[128] = {};
    return GetLocaleInfoEx(locale, type, text, 128) > 0 ? text : L"";
}

bool SetUserFormats(const std::wstring (&pictures)[2]) {
    for (int i = 0; i < 2; ++i)
        if (pictures[i].empty() || !SetLocaleInfoW(LOCALE_USER_DEFAULT, kFormatTypes[i], pictures[i].c_str())) return false;
    return true;
}

}  // namespace

std::filesystem::path MakeTestRoot() {
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path folder = temporary / (L"fennquill-test-" + HexDigits(random()));
        if (CreateDirectoryW(folder.c_str(), nullptr)) return folder;
        if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    throw std::runtime_error("cannot make a temporary folder");
}

void EnterTestEnvironment(const std::filesystem::path& root) {
    g_applicationDataBefore = ReadValue(HKEY_CURRENT_USER, kShellFolders, kApplicationData);
    UseApplicationDataFolder(HKEY_CURRENT_USER, root / L"AppData");

    g_userKeyPath = kRunsKey + L"\\" + root.filename().wstring();
    if (RegCreateKeyExW(HKEY_CURRENT_USER, g_userKeyPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &g_userKey,
                        nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("cannot make the test program's registry key");
    if (RegOverridePredefKey(HKEY_CURRENT_USER, g_userKey) != ERROR_SUCCESS)
        throw std::runtime_error("cannot redirect HKEY_CURRENT_USER");
    UseApplicationDataFolder(HKEY_CURRENT_USER, root / L"AppData");

    for (int i = 0; i < 2; ++i) g_formatsBefore[i] = LocaleText(LOCALE_NAME_USER_DEFAULT, kFormatTypes[i]);
    UseTestRegionalFormats();
}

// The locale's own pictures, not what the user made of them.
bool UseRegionalFormats(const std::string& locale) {
    std::wstring name(locale.begin(), locale.end());
    std::replace(name.begin(), name.end(), L'_', L'-');
    return SetUserFormats({LocaleText(name.c_str(), LOCALE_SSHORTDATE | LOCALE_NOUSEROVERRIDE),
                           LocaleText(name.c_str(), LOCALE_STIMEFORMAT | LOCALE_NOUSEROVERRIDE)});
}

void UseTestRegionalFormats() {
    if (!SetUserFormats({kTestPictures[0], kTestPictures[1]}))
        throw std::runtime_error("cannot set the test program's regional formats");
}

void LeaveTestEnvironment() {
    SetUserFormats(g_formatsBefore);
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegCloseKey(g_userKey);
    RegDeleteTreeW(HKEY_CURRENT_USER, g_userKeyPath.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, kRunsKey.c_str());  // fails while other programs run: theirs go later
    if (g_applicationDataBefore.type != REG_NONE)
        WriteValue(HKEY_CURRENT_USER, kShellFolders, kApplicationData, g_applicationDataBefore);
}

}  // namespace fq::test
