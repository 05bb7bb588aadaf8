#pragma once
// Every test program runs in its own temporary folders (made before the
// first test, removed after the last), never in the user's real ones: on
// POSIX its own HOME and XDG folders in the C.UTF-8 locale, on Windows its
// own application-data folder and HKEY_CURRENT_USER key inside the wine
// prefix of the tests. The programs a test starts take the same folders (on
// Windows the prefix names the test program's application-data folder for
// the user while it runs), not the registry key.
#include <filesystem>
#include <string>

namespace fq::test {

// The temporary root of this test program; HOME and the XDG folders, or the
// application-data folder "AppData", lie in it.
const std::filesystem::path& TestRoot();

// Every test program writes dates as the C locale does (03/02/2024 09:30:00).
// These make the user's regional date and time format that of a locale such
// as "en_GB" (on POSIX its LC_TIME, on Windows its short date and time
// pictures as the user's own; false when the system lacks the locale), and
// give the test programs' own back.
bool UseRegionalFormats(const std::string& locale);
void UseTestRegionalFormats();

// For a test program's main: makes and enters the temporary root, and
// leaves and removes it when it goes.
class TestEnvironmentScope {
public:
    TestEnvironmentScope();
    ~TestEnvironmentScope();
    TestEnvironmentScope(const TestEnvironmentScope&) = delete;
    TestEnvironmentScope& operator=(const TestEnvironmentScope&) = delete;
};

}  // namespace fq::test
