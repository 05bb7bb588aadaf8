// RefreshScreenIcons through the export, against the user's registry.
#include <gtest/gtest.h>

#include "Fennquill.h"
#include "registry.h"

namespace {

using platform::RegistryKey;

const char kMetrics[] = "Control Panel\\Desktop\\WindowMetrics";

std::string LastError() {
    char buffer[256];
    GetLastMarkerError(buffer, sizeof buffer);
    return buffer;
}

void SetIconSize(const std::string& text) {
    RegistryKey key(kMetrics, RegistryKey::Opening::CreateIfMissing);
    ASSERT_TRUE(key.WriteString("Shell Icon Size", text));
}

std::string IconSize() { return RegistryKey(kMetrics, RegistryKey::Opening::ExistingOnly).ReadString("Shell Icon Size"); }

// "32" and "0032" are the same number; a return of 1 with the text read back unchanged shows the
// value is restored exactly as it was written, zeros included.
TEST(RefreshScreenIcons, RestoresTheSizeAsItWasWritten) {
    for (const char* text : {"32", "0032"}) {
        SetIconSize(text);
        EXPECT_EQ(RefreshScreenIcons(), 1) << text;
        EXPECT_EQ(IconSize(), text);
    }
}

// An empty value is no error: the result is 0, and nothing is written in its place.
TEST(RefreshScreenIcons, AnEmptySizeIsFalseAndStaysEmpty) {
    SetIconSize("");
    EXPECT_EQ(RefreshScreenIcons(), 0);
    EXPECT_EQ(IconSize(), "");
}

// Text that is no integer gives -1 and leaves a message for GetLastMarkerError; the registry keeps
// the text as it was.
TEST(RefreshScreenIcons, ASizeThatIsNoNumberIsAnError) {
    SetIconSize("big");
    EXPECT_EQ(RefreshScreenIcons(), -1);
    EXPECT_EQ(LastError(), "'big' is not a valid integer value");
    EXPECT_EQ(IconSize(), "big");
}

}  // namespace
