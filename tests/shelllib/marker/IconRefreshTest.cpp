// The icon refresh cycle over the user's shell icon size.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "IconRefresh.h"

namespace fennquill {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// A setting in memory that logs what happens, in order, and can refuse
// writes.
class FakeSetting : public IconSizeSetting {
public:
    // Read returns whatever reading holds, so each test sets its Found and text before running.
    Reading Read() override { return reading; }
    // Failures are used front first, one per write; each refused write is logged with its text,
    // and once the list is empty every write succeeds.
    Written Write(const std::string& text) override {
        if (!failures.empty()) {
            const Written result = failures.front();
            failures.erase(failures.begin());
            log.push_back("refused " + text);
            return result;
        }
        log.push_back("write " + text);
        return Written::Yes;
    }

    // With "32" found, a refresh writes "31" and then "32".
    Reading reading{Found::Text, "32"};
    // Written results waiting for the next writes; an empty list means every later write succeeds.
    std::vector<Written> failures;  // the next writes' results, before they succeed again
    std::vector<std::string> log;
};

class Refresh : public testing::Test {
protected:
    bool Run() {
        // The broadcast is logged into the same log as the writes, so their order can be checked.
        return RefreshIcons(setting, [this] { setting.log.push_back("broadcast"); });
    }
    // Returns the message of an IconRefreshError, or "<no error>" when Run ends without one; any
    // other exception passes through.
    std::string Error() {
        try {
            Run();
        } catch (const IconRefreshError& error) {
            return error.what();
        }
        return "<no error>";
    }

    FakeSetting setting;
};

TEST_F(Refresh, ChangesTheSizeByOneAndBackTellingEveryoneEachTime) {
    EXPECT_TRUE(Run());
    EXPECT_THAT(setting.log, ElementsAre("write 31", "broadcast", "write 32", "broadcast"));
}

TEST_F(Refresh, WritesBackTheTextExactlyAsRead) {
    // Each text must come back byte for byte in the restoring write: "0032" is written back as
    // "0032", not "32".
    for (const char* text : {"0032", " 48", "$20", "-5"}) {
        setting.log.clear();
        setting.reading.text = text;
        EXPECT_TRUE(Run()) << text;
        ASSERT_EQ(setting.log.size(), 4u);
        EXPECT_EQ(setting.log[2], std::string("write ") + text);
    }
    // The log now holds only the last run, for "-5", whose first write is one less: "-6".
    EXPECT_EQ(setting.log[0], "write -6");
}

struct NothingCase {
    const char* name;
    IconSizeSetting::Reading reading;
};

class RefreshOfNothing : public Refresh, public testing::WithParamInterface<NothingCase> {};

// NoKey, NoValue and an empty text each give false before any write or broadcast.
TEST_P(RefreshOfNothing, IsFalseAndChangesNothing) {
    setting.reading = GetParam().reading;
    EXPECT_FALSE(Run());
    EXPECT_THAT(setting.log, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, RefreshOfNothing,
                         testing::Values(NothingCase{"NoKey", {IconSizeSetting::Found::NoKey, ""}},
                                         NothingCase{"NoValue", {IconSizeSetting::Found::NoValue, ""}},
                                         NothingCase{"Empty", {IconSizeSetting::Found::Text, ""}}),
                         [](const testing::TestParamInfo<NothingCase>& param) { return std::string(param.param.name); });

TEST_F(Refresh, ATextThatIsNoNumberIsAConversionErrorAndNothingIsWritten) {
    setting.reading.text = "large";
    EXPECT_EQ(Error(), "'large' is not a valid integer value");
    EXPECT_THAT(setting.log, IsEmpty());
}

TEST_F(Refresh, AValueThatIsNoStringIsATypeError) {
    setting.reading = {IconSizeSetting::Found::NotAString, ""};
    EXPECT_EQ(Error(), "Invalid data type for 'Shell Icon Size'");
    EXPECT_THAT(setting.log, IsEmpty());
}

// A refused first write throws, so the size never changed and there is nothing to broadcast.
TEST_F(Refresh, AFailedFirstWriteIsAnErrorAndNothingIsBroadcast) {
    setting.failures = {IconSizeSetting::Written::Failed};
    EXPECT_EQ(Error(), "Failed to set data for 'Shell Icon Size'");
    EXPECT_THAT(setting.log, ElementsAre("refused 31"));
}

// A key that vanished on the first write is not an error: the refresh just reports false.
TEST_F(Refresh, AKeyGoneBeforeTheFirstWriteIsFalse) {
    setting.failures = {IconSizeSetting::Written::NoKey};
    EXPECT_FALSE(Run());
    EXPECT_THAT(setting.log, ElementsAre("refused 31"));
}

struct RestoreCase {
    const char* name;
    std::vector<IconSizeSetting::Written> restoreFailures;
    // Without a value the run is expected to throw IconRefreshError.
    std::optional<bool> result;  // nothing: an error
    std::vector<std::string> log;
};

class Restore : public Refresh, public testing::WithParamInterface<RestoreCase> {};

// The user's size must not stay one smaller: a failed restore is tried once
// more before it counts.
TEST_P(Restore, IsTriedASecondTime) {
    const RestoreCase& c = GetParam();
    setting.log.clear();
    // Failures for the restoring writes only: they are loaded from the first broadcast, which
    // comes after the first write succeeded.
    auto failures = c.restoreFailures;
    bool firstWriteDone = false;
    const auto broadcast = [&] {
        setting.log.push_back("broadcast");
        // firstWriteDone keeps a later broadcast from loading the failures again.
        if (!firstWriteDone) setting.failures = failures;
        firstWriteDone = true;
    };
    if (c.result) {
        EXPECT_EQ(RefreshIcons(setting, broadcast), *c.result);
    } else {
        EXPECT_THROW(RefreshIcons(setting, broadcast), IconRefreshError);
    }
    EXPECT_THAT(setting.log, ElementsAreArray(c.log));
}

using W = IconSizeSetting::Written;
// FailsOnce: the first restore is refused, the second succeeds and is broadcast. With two refusals
// there is no second broadcast: FailsTwice throws and KeyGoneTwice gives false.
INSTANTIATE_TEST_SUITE_P(
    Cases, Restore,
    testing::Values(
        RestoreCase{"FailsOnce", {W::Failed}, true, {"write 31", "broadcast", "refused 32", "write 32", "broadcast"}},
        RestoreCase{"KeyGoneOnce", {W::NoKey}, true, {"write 31", "broadcast", "refused 32", "write 32", "broadcast"}},
        RestoreCase{"FailsTwice", {W::Failed, W::Failed}, std::nullopt, {"write 31", "broadcast", "refused 32", "refused 32"}},
        RestoreCase{"KeyGoneTwice", {W::NoKey, W::NoKey}, false, {"write 31", "broadcast", "refused 32", "refused 32"}}),
    [](const testing::TestParamInfo<RestoreCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace fennquill
