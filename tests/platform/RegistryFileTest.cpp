// The registry file that stands in for HKEY_CURRENT_USER on this platform.
#include <gtest/gtest.h>

#include <filesystem>

#include "PlantedFiles_posix.h"
#include "ScopedEnvironmentVariable_posix.h"
#include "TempFolder.h"
#include "registry.h"

namespace {

using fq::test::ScopedEnvironmentVariable;
using fq::test::TempFolder;
using platform::RegistryKey;

TEST(RegistryFile, IsAnIniFileInTheConfigFolderWithOneSectionPerKey) {
    TempFolder config;
    {
        const ScopedEnvironmentVariable configHome("XDG_CONFIG_HOME", config.Path().string());
        RegistryKey key("Software\\Fennquill\\OS Data", RegistryKey::Opening::CreateIfMissing);
        key.WriteString("AppPath", "/usr/bin/FQ");
        RegistryKey metrics("Control Panel\\Desktop\\WindowMetrics", RegistryKey::Opening::CreateIfMissing);
        metrics.WriteString("Shell Icon Size", " 32");
    }
    EXPECT_EQ(config.ReadFile("Fennquill/registry.ini"),
              "[HKEY_CURRENT_USER\\Software\\Fennquill\\OS Data]\r\n"
              "AppPath=/usr/bin/FQ\r\n"
              "[HKEY_CURRENT_USER\\Control Panel\\Desktop\\WindowMetrics]\r\n"
              "Shell Icon Size=\" 32\"\r\n");
}

// The registry file of a configuration folder of its own for the fixture's life.
class RegistryFileAt : public testing::Test {
protected:
    void SetUp() override { config.MakeFolder("Fennquill"); }

    std::string File() const { return config / "Fennquill/registry.ini"; }

    TempFolder config;

private:
    const ScopedEnvironmentVariable configHome_{"XDG_CONFIG_HOME", config.Path().string()};
};

// A FIFO in the file's place is not waited on (the test's time limit guards
// that), nor is a file far larger than the registry ever writes read: the
// key does not open, and the file stays as it is.
TEST_F(RegistryFileAt, ThatIsAFifoOrTooLargeOpensNoKey) {
    const std::string huge = "[HKEY_CURRENT_USER\\Software]\r\n" + std::string(256 * 1024, '\n');
    for (const bool fifo : {true, false}) {
        if (fifo) fq::test::Fifo(config, File());
        else config.WriteFile("Fennquill/registry.ini", huge);
        const fq::test::FileState before = fq::test::StateOf(File());
        RegistryKey key("Software", RegistryKey::Opening::CreateIfMissing);
        EXPECT_FALSE(key.IsOpen()) << before;
        EXPECT_FALSE(key.WriteString("AppPath", "/usr/bin/FQ"));
        EXPECT_EQ(fq::test::StateOf(File()), before);
        std::filesystem::remove(File());
    }
}

// The file is the user's own: a link to it (a synced configuration) is
// followed for reading and writing, and stays a link.
TEST_F(RegistryFileAt, ThatIsALinkIsFollowed) {
    const std::string synced = config.WriteFile("synced.ini", "[HKEY_CURRENT_USER\\Software\\Fennquill\\OS Data]\r\nAppPath=/old\r\n");
    std::filesystem::create_symlink(synced, File());
    RegistryKey key("Software\\Fennquill\\OS Data", RegistryKey::Opening::ExistingOnly);
    EXPECT_EQ(key.ReadString("AppPath"), "/old");
    EXPECT_TRUE(key.WriteString("AppPath", "/new"));
    EXPECT_EQ(fq::test::StateOf(File()).kind, "link");
    EXPECT_EQ(config.ReadFile("synced.ini"), "[HKEY_CURRENT_USER\\Software\\Fennquill\\OS Data]\r\nAppPath=/new\r\n");
}

}  // namespace
