// RefreshScreenIcons when this platform's registry file lacks the setting.
#include <gtest/gtest.h>

#include <filesystem>

#include "Fennquill.h"
#include "ScopedEnvironmentVariable_posix.h"
#include "TempFolder.h"
#include "registry.h"

namespace {

using fq::test::TempFolder;
using platform::RegistryKey;

// A registry file of its own for each test.
class FreshRegistry : public testing::Test {
protected:
    // Declared before configHome_, so the folder exists when the variable points at it. In reverse
    // order, the variable is restored before the folder is removed.
    TempFolder config;

private:
    // Points the registry file at Fennquill/registry.ini inside the temporary folder.
    const fq::test::ScopedEnvironmentVariable configHome_{"XDG_CONFIG_HOME", config.Path().string()};
};

TEST_F(FreshRegistry, WithoutTheKeyNothingIsWrittenAndTheResultIsFalse) {
    EXPECT_EQ(RefreshScreenIcons(), 0);
    // A missing key must not create the registry file.
    EXPECT_FALSE(std::filesystem::exists(config.Path() / "Fennquill/registry.ini"));
}

TEST_F(FreshRegistry, WithoutTheValueNothingIsWrittenAndTheResultIsFalse) {
    RegistryKey("Control Panel\\Desktop\\WindowMetrics", RegistryKey::Opening::CreateIfMissing)
        .WriteString("IconSpacing", "-1125");
    // The file's bytes are compared afterwards, to show that RefreshScreenIcons rewrote nothing
    // when only IconSpacing exists.
    const std::string before = config.ReadFile("Fennquill/registry.ini");
    EXPECT_EQ(RefreshScreenIcons(), 0);
    EXPECT_EQ(config.ReadFile("Fennquill/registry.ini"), before);
}

}  // namespace
