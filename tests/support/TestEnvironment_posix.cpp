#include <stdlib.h>

#include <clocale>
#include <stdexcept>
#include <string>

#include "OsTestEnvironment.h"
#include "TestEnvironment.h"

namespace fq::test {
namespace {

void UseFolder(const char* variable, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    setenv(variable, folder.c_str(), 1);
}

}  // namespace

std::filesystem::path MakeTestRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fennquill-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

void EnterTestEnvironment(const std::filesystem::path& root) {
    UseFolder("HOME", root / "home");
    UseFolder("XDG_DATA_HOME", root / "home/.local/share");
    UseFolder("XDG_CONFIG_HOME", root / "home/.config");
    UseFolder("XDG_CACHE_HOME", root / "home/.cache");
    // The private runtime folder, where running copies of the program meet.
    UseFolder("XDG_RUNTIME_DIR", root / "run");
    std::filesystem::permissions(root / "run", std::filesystem::perms::owner_all);
    // No session bus but one a test starts itself: the user's would be asked
    // and changed (its metadata store, its file managers).
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    setenv("LC_ALL", "C.UTF-8", 1);
    std::setlocale(LC_ALL, "");
}

bool UseRegionalFormats(const std::string& locale) { return std::setlocale(LC_TIME, (locale + ".UTF-8").c_str()) != nullptr; }

void UseTestRegionalFormats() { std::setlocale(LC_TIME, "C.UTF-8"); }

void LeaveTestEnvironment() {}

}  // namespace fq::test
