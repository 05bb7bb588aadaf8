// Finding a marked folder that moved: near its old place first, then below
// home within the bounds; never through a link, never waiting on a FIFO.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "MovedFolderSearchFixture.h"

namespace fq {
namespace {

using namespace fq::test;
using Strings = std::vector<std::string>;

// Work still exists, so the marked folder that only took a new name beside the old path is the
// single candidate.
TEST_F(MovedFolderSearchTest, FindsTheFolderRenamedInPlace) {
    const std::string renamed = Marked(work / "Notes 2024");
    EXPECT_EQ(CandidatesFor(notes), Strings{renamed});
}

// The folder went one level down, into a new sibling inside the old parent Work.
TEST_F(MovedFolderSearchTest, FindsTheFolderMovedIntoASibling) {
    const std::string moved = Marked(work / "Archive" / "Notes");
    EXPECT_EQ(CandidatesFor(notes), Strings{moved});
}

// Four levels below home is well away from the old parent, so the walk below home, under the
// default bounds, must find it.
TEST_F(MovedFolderSearchTest, FindsTheFolderMovedFarBelowHome) {
    const std::string moved = Marked(home / "Projects" / "2024" / "Spring" / "Notes");
    EXPECT_EQ(CandidatesFor(notes), Strings{moved});
}

// Neither home/Gone nor home/Gone/Notes exists, yet the marker at home/Moved/Work/Notes still
// turns up below home.
TEST_F(MovedFolderSearchTest, FindsTheFolderWhoseOldParentIsGoneToo) {
    const std::string moved = Marked(home / "Moved" / "Work" / "Notes");
    EXPECT_EQ(CandidatesFor(home / "Gone" / "Notes"), Strings{moved});
}

// Both folders carry the same task id, so both are returned. Their order is not fixed, which is
// why they are sorted before comparing.
TEST_F(MovedFolderSearchTest, ACopyMakesTwoCandidates) {
    const std::string first = Marked(work / "A" / "Notes");
    const std::string second = Marked(work / "B" / "Notes");
    Strings found = CandidatesFor(notes);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (Strings{first, second}));
}

// The same holds when only the walk below home can find the copies, since the old parent home/Gone
// is not there.
TEST_F(MovedFolderSearchTest, ACopyFarBelowHomeMakesTwoCandidatesToo) {
    Marked(home / "X" / "Notes");
    Marked(home / "Y" / "Z" / "Notes");
    EXPECT_EQ(CandidatesFor(home / "Gone" / "Notes").size(), 2u);
}

// A folder marked for another task and a folder with no marker are both passed over, so a deleted
// folder yields no candidates.
TEST_F(MovedFolderSearchTest, ADeletedFolderHasNone) {
    Marked(work / "Elsewhere", kOtherTask);
    fs::create_directories(work / "Unmarked");
    EXPECT_TRUE(CandidatesFor(notes).empty());
}

// The marked folder sits under the temporary folder beside home, not below it, so the search never
// reaches it.
TEST_F(MovedFolderSearchTest, AFolderOutsideHomeIsNotFound) {
    Marked(temp.Path() / "outside" / "Notes");
    EXPECT_TRUE(CandidatesFor(home / "Gone" / "Notes").empty());
}

// Work/Kept carries kTask's marker, but its path is already attached, so only home/Far/Notes is
// offered.
TEST_F(MovedFolderSearchTest, AFolderAttachedAlreadyIsNoCandidate) {
    const std::string attached = Marked(work / "Kept");
    const std::string moved = Marked(home / "Far" / "Notes");
    EXPECT_EQ(CandidatesFor(notes, {attached}), Strings{moved});
}

// Folders whose names start with a dot are skipped, both below home and near the old place.
TEST_F(MovedFolderSearchTest, HiddenFoldersArePassedOver) {
    Marked(home / ".cache" / "Notes");
    Marked(work / ".trash" / "Notes");
    EXPECT_TRUE(CandidatesFor(notes).empty());
}

// Only the folders found are handed back, in the order asked.
TEST_F(MovedFolderSearchTest, OneWalkFindsSeveralMissingFolders) {
    // Both markers are in home/Far. The entry with an id no marker carries is dropped from the
    // outcome. The relative old path still gets the walk below home and finds the second folder.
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
    // Number of L folders between home and Notes; Notes lies at depth levels + 1.
    int levels;
    // Bound put on the search; the cases show it counts folders below home, with Notes found only
    // at depth maxDepth or less.
    int maxDepth;
    bool found;
};

// Runs the shared fixture once for each DepthCase.
class DepthBound : public MovedFolderSearchTest, public testing::WithParamInterface<DepthCase> {};

TEST_P(DepthBound, EndsTheWideWalk) {
    fs::path place = home;
    for (int level = 1; level <= GetParam().levels; ++level) place /= "L" + std::to_string(level);
    Marked(place / "Notes");
    bounds.maxDepth = GetParam().maxDepth;
    // The old parent is gone, so only the wide walk can reach Notes.
    EXPECT_EQ(CandidatesFor(home / "Gone" / "Notes").size(), GetParam().found ? 1u : 0u);
}

// For example, {3, 4}: Notes is at depth 4, within 4, so it is found. {4, 4}: Notes is at depth 5,
// so it is not. {0, 1}: Notes at depth 1 is found.
INSTANTIATE_TEST_SUITE_P(Levels, DepthBound,
                         testing::Values(DepthCase{3, 4, true}, DepthCase{4, 4, false}, DepthCase{5, 6, true},
                                         DepthCase{6, 6, false}, DepthCase{0, 1, true}));

// A single chain home/C1/C2/C3/Notes, so that the order of the walk is
// known: Notes is the fourth folder below home.
struct CountCase {
    // Most folders the walk may visit. Notes is the fourth, so 4 finds it and 3 does not.
    std::size_t maxFolders;
    bool found;
};

class CountBound : public MovedFolderSearchTest, public testing::WithParamInterface<CountCase> {};

TEST_P(CountBound, EndsTheWideWalkAndSaysSo) {
    // Removing Work, with its Other folder, leaves the chain as the only folders below home, which
    // keeps the visit count exact.
    fs::remove_all(work);
    Marked(home / "C1" / "C2" / "C3" / "Notes");
    bounds.maxFolders = GetParam().maxFolders;
    const FolderSearchOutcome outcome = Search({{kTask, (home / "Gone" / "Notes").string()}});
    ASSERT_EQ(outcome.folders.size(), GetParam().found ? 1u : 0u);
    if (GetParam().found) {
        EXPECT_EQ(outcome.folders.front().candidates.size(), 1u);
    }
    // With 4 or 20 000 the walk reaches Notes and the outcome reports no stop at the bound; with 1
    // or 3 it stops early and says so.
    EXPECT_EQ(outcome.stoppedAtBound, !GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(Folders, CountBound,
                         testing::Values(CountCase{3, false}, CountCase{4, true}, CountCase{1, false},
                                         CountCase{20'000, true}));

// The stop flag is set before the search starts, so even the folder renamed in place is not found.
TEST_F(MovedFolderSearchTest, AStoppedSearchFindsNothingMore) {
    Marked(work / "Renamed");
    stop = true;
    EXPECT_TRUE(CandidatesFor(notes).empty());
}

// A path directly under the root keeps "/" as its parent, and a bare name with no separator has an
// empty parent.
TEST(ParentFolderOf, IsThePathUpToItsLastSeparator) {
    EXPECT_EQ(ParentFolderOf("/home/ann/Notes"), "/home/ann");
    EXPECT_EQ(ParentFolderOf("/Notes"), "/");
    EXPECT_EQ(ParentFolderOf("Notes"), "");
}


}  // namespace
}  // namespace fq
