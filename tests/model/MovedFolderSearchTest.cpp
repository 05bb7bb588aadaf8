// Finding a marked folder that moved: near its old place first, then below
// home within the bounds; never through a link, never waiting on a FIFO.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "MovedFolderSearch.h"
#include "TempFolder.h"

namespace fq {
namespace {

namespace fs = std::filesystem;

constexpr char kTask[] = "6B1F0C2E9A4D4E7F8C3B5A2D1E0F9C8B";
constexpr char kOtherTask[] = "0A9B8C7D6E5F40312A2B3C4D5E6F7A8B";

class MovedFolderSearchTest : public testing::Test {
protected:
    // A marked folder at path (its parents made as needed).
    static std::string Marked(const fs::path& path, const std::string& taskId = kTask) {
        fs::create_directories(path);
        std::ofstream(path / "desktop.ini", std::ios::binary)
            << "[.ShellClassInfo]\r\nIconFile=/opt/res.icl\r\nIconIndex=3\r\nTaskId=" << taskId << "\r\n";
        return path.string();
    }

    FolderSearchOutcome Search(const FolderList& missing, const std::set<std::string>& attached = {}) {
        FolderList attachedFolders;
        for (const std::string& path : attached) attachedFolders.Add(kOtherTask, path);
        return SearchMovedFolders(missing, AttachedPaths(attachedFolders), {home.string(), bounds}, stop);
    }
    std::vector<std::string> CandidatesFor(const fs::path& oldPath, const std::set<std::string>& attached = {}) {
        const FolderSearchOutcome outcome = Search({{kTask, oldPath.string()}}, attached);
        EXPECT_LE(outcome.folders.size(), 1u);
        return outcome.folders.empty() ? std::vector<std::string>{} : outcome.folders.front().candidates;
    }

    test::TempFolder temp;
    fs::path home = temp.Path() / "home";
    fs::path work = home / "Work";
    fs::path notes = work / "Notes";  // where the plan has the folder
    FolderSearchBounds bounds;
    std::atomic<bool> stop{false};

    void SetUp() override { fs::create_directories(work / "Other"); }
};

using Strings = std::vector<std::string>;

std::vector<MissingFolder> FoldersOf(const FolderList& list) {
    std::vector<MissingFolder> folders;
    for (std::size_t i = 0; i < list.Count(); ++i) folders.push_back(list.Folder(i));
    return folders;
}

TEST_F(MovedFolderSearchTest, FindsTheFolderRenamedInPlace) {
    const std::string renamed = Marked(work / "Notes 2024");
    EXPECT_EQ(CandidatesFor(notes), Strings{renamed});
}

TEST_F(MovedFolderSearchTest, FindsTheFolderMovedIntoASibling) {
    const std::string moved = Marked(work / "Archive" / "Notes");
    EXPECT_EQ(CandidatesFor(notes), Strings{moved});
}

TEST_F(MovedFolderSearchTest, FindsTheFolderMovedFarBelowHome) {
    const std::string moved = Marked(home / "Projects" / "2024" / "Spring" / "Notes");
    EXPECT_EQ(CandidatesFor(notes), Strings{moved});
}

TEST_F(MovedFolderSearchTest, FindsTheFolderWhoseOldParentIsGoneToo) {
    const std::string moved = Marked(home / "Moved" / "Work" / "Notes");
    EXPECT_EQ(CandidatesFor(home / "Gone" / "Notes"), Strings{moved});
}

TEST_F(MovedFolderSearchTest, ACopyMakesTwoCandidates) {
    const std::string first = Marked(work / "A" / "Notes");
    const std::string second = Marked(work / "B" / "Notes");
    Strings found = CandidatesFor(notes);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (Strings{first, second}));
}

TEST_F(MovedFolderSearchTest, ACopyFarBelowHomeMakesTwoCandidatesToo) {
    Marked(home / "X" / "Notes");
    Marked(home / "Y" / "Z" / "Notes");
    EXPECT_EQ(CandidatesFor(home / "Gone" / "Notes").size(), 2u);
}

TEST_F(MovedFolderSearchTest, ADeletedFolderHasNone) {
    Marked(work / "Elsewhere", kOtherTask);
    fs::create_directories(work / "Unmarked");
    EXPECT_TRUE(CandidatesFor(notes).empty());
}

TEST_F(MovedFolderSearchTest, AFolderOutsideHomeIsNotFound) {
    Marked(temp.Path() / "outside" / "Notes");
    EXPECT_TRUE(CandidatesFor(home / "Gone" / "Notes").empty());
}

TEST_F(MovedFolderSearchTest, AFolderAttachedAlreadyIsNoCandidate) {
    const std::string attached = Marked(work / "Kept");
    const std::string moved = Marked(home / "Far" / "Notes");
    EXPECT_EQ(CandidatesFor(notes, {attached}), Strings{moved});
}

TEST_F(MovedFolderSearchTest, HiddenFoldersArePassedOver) {
    Marked(home / ".cache" / "Notes");
    Marked(work / ".trash" / "Notes");
    EXPECT_TRUE(CandidatesFor(notes).empty());
}

// Only the folders found are handed back, in the order asked.
TEST_F(MovedFolderSearchTest, OneWalkFindsSeveralMissingFolders) {
    const std::string first = Marked(home / "Far" / "Notes");
    const std::string second = Marked(home / "Far" / "Sketches", kOtherTask);
    const FolderSearchOutcome outcome = Search({{kTask, notes.string()},
                                                {"F00D", (work / "Unmarked").string()},
                                                {kOtherTask, (work / "Sketches").string()},
                                                {kOtherTask, "relative"}});
    ASSERT_EQ(outcome.folders.size(), 3u);
    EXPECT_EQ(outcome.folders[0].missing, (MissingFolder{kTask, notes.string()}));
    EXPECT_EQ(outcome.folders[0].candidates, Strings{first});
    EXPECT_EQ(outcome.folders[1].missing, (MissingFolder{kOtherTask, (work / "Sketches").string()}));
    EXPECT_EQ(outcome.folders[1].candidates, Strings{second});
    EXPECT_EQ(outcome.folders[2].missing, (MissingFolder{kOtherTask, "relative"}));
    EXPECT_EQ(outcome.folders[2].candidates, Strings{second});
}

// home/L1/L2/.../Ln/Notes: the folder lies n+1 levels below home.
struct DepthCase {
    int levels;
    int maxDepth;
    bool found;
};

class DepthBound : public MovedFolderSearchTest, public testing::WithParamInterface<DepthCase> {};

TEST_P(DepthBound, EndsTheWideWalk) {
    fs::path place = home;
    for (int level = 1; level <= GetParam().levels; ++level) place /= "L" + std::to_string(level);
    Marked(place / "Notes");
    bounds.maxDepth = GetParam().maxDepth;
    EXPECT_EQ(CandidatesFor(home / "Gone" / "Notes").size(), GetParam().found ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Levels, DepthBound,
                         testing::Values(DepthCase{3, 4, true}, DepthCase{4, 4, false}, DepthCase{5, 6, true},
                                         DepthCase{6, 6, false}, DepthCase{0, 1, true}));

// A single chain home/C1/C2/C3/Notes, so that the order of the walk is
// known: Notes is the fourth folder below home.
struct CountCase {
    std::size_t maxFolders;
    bool found;
};

class CountBound : public MovedFolderSearchTest, public testing::WithParamInterface<CountCase> {};

TEST_P(CountBound, EndsTheWideWalkAndSaysSo) {
    fs::remove_all(work);
    Marked(home / "C1" / "C2" / "C3" / "Notes");
    bounds.maxFolders = GetParam().maxFolders;
    const FolderSearchOutcome outcome = Search({{kTask, (home / "Gone" / "Notes").string()}});
    ASSERT_EQ(outcome.folders.size(), GetParam().found ? 1u : 0u);
    if (GetParam().found) {
        EXPECT_EQ(outcome.folders.front().candidates.size(), 1u);
    }
    EXPECT_EQ(outcome.stoppedAtBound, !GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(Folders, CountBound,
                         testing::Values(CountCase{3, false}, CountCase{4, true}, CountCase{1, false},
                                         CountCase{20'000, true}));

TEST_F(MovedFolderSearchTest, LinksAreNotFollowed) {
    Marked(temp.Path() / "outside" / "Notes");
    fs::create_directory_symlink(temp.Path() / "outside", home / "linked");
    fs::create_directory_symlink(home, work / "loop");          // a loop back to home
    fs::create_directory_symlink(work, work / "Other" / "up");  // and one to the old parent
    EXPECT_TRUE(CandidatesFor(notes).empty());
    const std::string moved = Marked(home / "Far" / "Notes");
    EXPECT_EQ(CandidatesFor(notes), Strings{moved});
}

TEST_F(MovedFolderSearchTest, AMarkerThatIsALinkCountsForNothing) {
    const std::string real = Marked(temp.Path() / "outside" / "Real");
    fs::create_directories(work / "Decoy");
    fs::create_symlink(fs::path(real) / "desktop.ini", work / "Decoy" / "desktop.ini");
    EXPECT_TRUE(CandidatesFor(notes).empty());
}

TEST_F(MovedFolderSearchTest, AMarkerThatIsAFifoDoesNotBlock) {
    fs::create_directories(work / "Trap");
    ASSERT_EQ(mkfifo((work / "Trap" / "desktop.ini").c_str(), 0600), 0);
    const std::string moved = Marked(work / "Trap2" / "Notes");
    EXPECT_EQ(CandidatesFor(notes), Strings{moved});
}

TEST_F(MovedFolderSearchTest, AStoppedSearchFindsNothingMore) {
    Marked(work / "Renamed");
    stop = true;
    EXPECT_TRUE(CandidatesFor(notes).empty());
}

TEST(ParentFolderOf, IsThePathUpToItsLastSeparator) {
    EXPECT_EQ(ParentFolderOf("/home/ann/Notes"), "/home/ann");
    EXPECT_EQ(ParentFolderOf("/Notes"), "/");
    EXPECT_EQ(ParentFolderOf("Notes"), "");
}

// Only what is not a folder now is looked for: a path that is gone, or that
// a file has taken. A link to a folder is the folder the user attached.
TEST_F(MovedFolderSearchTest, OnlyFoldersThatAreNotThereAreMissing) {
    const std::string gone = (work / "Gone").string();
    const std::string file = (work / "File").string();
    const std::string link = (work / "Link").string();
    std::ofstream(file) << "not a folder";
    fs::create_directory_symlink(work / "Other", link);
    const auto folders = [&] {
        return FolderList{{kTask, gone}, {kTask, (work / "Other").string()}, {kOtherTask, file}, {kTask, link}, {kOtherTask, gone}};
    };
    FolderList looked = folders();
    KeepMissing(looked, stop);
    EXPECT_EQ(FoldersOf(looked), (std::vector<MissingFolder>{{kTask, gone}, {kOtherTask, file}, {kOtherTask, gone}}));
    stop = true;
    FolderList notLooked = folders();
    KeepMissing(notLooked, stop);
    EXPECT_EQ(FoldersOf(notLooked), std::vector<MissingFolder>{});
}

}  // namespace
}  // namespace fq
