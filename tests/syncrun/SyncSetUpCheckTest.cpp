// Whether the plan syncs, asked at every save: read from the state file only
// when that file changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "SyncSetUpCheck.h"
#include "SyncState.h"
#include "TempFolder.h"

namespace fq {
namespace {

using sync::SyncState;

// The state loader, counting its readings.
struct CountedLoad {
    // Counts the readings: each call of the lambda that Loader returns adds one, so a test can
    // tell a fresh reading from an answer the check kept.
    int count = 0;
    // The returned lambda captures this, so the CountedLoad must outlive every check that was
    // given its loader.
    SyncSetUpCheck::LoadState Loader() {
        return [this](const std::string& file) {
            ++count;
            return sync::LoadSyncState(file);
        };
    }
};

// Only server and user are set; every other field keeps its default, so the cases differ in these
// two alone.
SyncState StateWith(const std::string& server, const std::string& user) {
    SyncState state;
    state.server = server;
    state.user = user;
    return state;
}

// Each case gets a file of its own and a fresh check, so no answer kept from one case can leak
// into the next.
TEST(SyncSetUpCheck, SyncsOnlyWithAServerAndAUser) {
    const test::TempFolder folder;
    struct Case {
        const char* what;
        std::optional<SyncState> state;
        const char* text;  // written instead of a state when not null
        bool setUp;
    };
    const Case cases[] = {
        {"no state file", std::nullopt, nullptr, false},
        {"server and user", StateWith("http://127.0.0.1:5232/", "ana"), nullptr, true},
        {"no user", StateWith("http://127.0.0.1:5232/", ""), nullptr, false},
        {"no server", StateWith("", "ana"), nullptr, false},
        {"an unreadable file", std::nullopt, "<SyncState server=", false},
    };
    // Numbers the files state-0 to state-4 in the order of the cases.
    int made = 0;
    for (const Case& c : cases) {
        const std::string file = folder / ("state-" + std::to_string(made++) + ".sync.xml");
        if (c.state) {
            // SaveSyncState returns something false on success, so a failing save stops this case
            // at once.
            ASSERT_FALSE(sync::SaveSyncState(*c.state, file)) << c.what;
        }
        // WriteFile takes a name inside the folder, hence only the file name; the cut-off XML
        // cannot be loaded, and an unloadable file counts as not set up.
        if (c.text != nullptr) folder.WriteFile(std::filesystem::path(file).filename().string(), c.text);
        SyncSetUpCheck check;
        EXPECT_EQ(check.IsSetUp(file), c.setUp) << c.what;
    }
}

TEST(SyncSetUpCheck, ReadsTheFileAgainOnlyOnceItChanged) {
    const test::TempFolder folder;
    const std::string file = folder / "Fennquill.sync.xml";
    CountedLoad load;
    SyncSetUpCheck check(load.Loader());
    EXPECT_FALSE(check.IsSetUp(file));
    EXPECT_FALSE(check.IsSetUp(file));
    // A missing file is answered without calling the loader at all.
    EXPECT_EQ(load.count, 0);  // no file, nothing to read

    ASSERT_FALSE(sync::SaveSyncState(StateWith("http://127.0.0.1:5232/", "ana"), file));
    EXPECT_TRUE(check.IsSetUp(file));
    EXPECT_TRUE(check.IsSetUp(file));
    // The second call on the unchanged file reuses the first reading.
    EXPECT_EQ(load.count, 1);

    // Written again with as many bytes: another writing all the same.
    const auto size = std::filesystem::file_size(file);
    // The three letters move from the user into the server, so the file keeps its byte count; the
    // check must see the change by something other than size, and the reading count goes to 2.
    ASSERT_FALSE(sync::SaveSyncState(StateWith("http://127.0.0.1:5232/ana", ""), file));
    ASSERT_EQ(std::filesystem::file_size(file), size);
    EXPECT_FALSE(check.IsSetUp(file));
    EXPECT_EQ(load.count, 2);

    std::filesystem::remove(file);
    // A file removed after being read counts as not set up again.
    EXPECT_FALSE(check.IsSetUp(file));
}

// The answer kept for one file does not answer for another, and asking for the other does not
// spoil the answer for the first.
TEST(SyncSetUpCheck, AnotherFileIsReadForItself) {
    const test::TempFolder folder;
    const std::string synced = folder / "a.sync.xml";
    const std::string other = folder / "b.sync.xml";
    ASSERT_FALSE(sync::SaveSyncState(StateWith("http://127.0.0.1:5232/", "ana"), synced));
    SyncSetUpCheck check;
    EXPECT_TRUE(check.IsSetUp(synced));
    EXPECT_FALSE(check.IsSetUp(other));
    EXPECT_TRUE(check.IsSetUp(synced));
}

}  // namespace
}  // namespace fq
