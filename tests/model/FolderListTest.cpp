// The compact list of folders with their tasks, and the set the moved-folder
// search keeps of the folders it looked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FolderList.h"

namespace fq {
namespace {

std::vector<MissingFolder> FoldersOf(const FolderList& list) {
    std::vector<MissingFolder> folders;
    for (std::size_t i = 0; i < list.Count(); ++i) folders.push_back(list.Folder(i));
    return folders;
}

// Texts of every size, a task shared by folders side by side and again
// later, and empty texts, over many of the arena's blocks.
TEST(FolderList, KeepsEveryTextAsAdded) {
    std::vector<MissingFolder> added;
    for (int i = 0; i < 5000; ++i) {
        const std::string task = i % 7 == 0 ? std::string() : "task " + std::to_string(i / 3);
        const std::string path = i % 1000 == 1 ? std::string(100'000 + i, 'p') : "/work/" + std::string(i % 90, 'x');
        added.push_back({task, path});
    }
    added.push_back({"task 1", ""});
    FolderList list;
    for (const MissingFolder& folder : added) list.Add(folder.taskId, folder.path);
    EXPECT_EQ(FoldersOf(list), added);
}

// Both lists go on growing, each in blocks of its own.
TEST(FolderList, MovedKeepsItsTextsAndLeavesAnEmptyList) {
    FolderList list{{"A", "/a"}, {"B", "/b"}};
    FolderList moved = std::move(list);
    list.Add("C", "/c");  // NOLINT(bugprone-use-after-move): a moved-from list is empty and usable
    moved.Add("D", "/d");
    EXPECT_EQ(FoldersOf(moved), (std::vector<MissingFolder>{{"A", "/a"}, {"B", "/b"}, {"D", "/d"}}));
    EXPECT_EQ(FoldersOf(list), (std::vector<MissingFolder>{{"C", "/c"}}));
}

// What is kept is the list's; a list mostly dropped is copied without the
// texts of what was dropped, which a list kept or mostly kept shares.
TEST(FolderList, KeepsOnlyWhatItIsToldAndCompactsWhenMostWasDropped) {
    for (const std::size_t keepEvery : {1, 2, 3, 1000}) {
        FolderList list;
        std::vector<MissingFolder> kept;
        for (std::size_t i = 0; i < 12; ++i) {
            list.Add("task " + std::to_string(i), "/path " + std::to_string(i));
            if (i % keepEvery == 0) kept.push_back(list.Folder(i));
        }
        list.KeepOnly([&](std::size_t i) { return i % keepEvery == 0; });
        std::vector<MissingFolder> asked;  // a second pass is asked about the entries kept
        list.KeepOnly([&](std::size_t i) {
            asked.push_back(list.Folder(i));
            return true;
        });
        EXPECT_EQ(asked, kept) << keepEvery;
        const char* const firstText = list.TaskId(0).data();
        const FolderList compacted = std::move(list).Compacted();
        EXPECT_EQ(FoldersOf(compacted), kept) << keepEvery;
        EXPECT_EQ(compacted.TaskId(0).data() == firstText, keepEvery <= 2) << keepEvery;
    }
}

struct HoldsCase {
    const char* taskId;
    const char* path;
    bool held;
};

// Held only with both its task and its path, whichever insert brought it.
TEST(FolderSet, HoldsExactlyTheFoldersInserted) {
    FolderSet set;
    EXPECT_TRUE(set.Empty());
    set.Insert({{"B", "/work/b"}, {"A", "/work/a"}, {"A", "/work/a"}});
    set.Insert({{"A", "/work/a"}, {"C", "/work"}, {"A", "/work/z"}});
    EXPECT_FALSE(set.Empty());
    const HoldsCase cases[] = {
        {"A", "/work/a", true},  {"B", "/work/b", true},   {"C", "/work", true},   {"A", "/work/z", true},
        {"A", "/work/b", false}, {"B", "/work/a", false},  {"C", "/work/", false}, {"A", "/work", false},
        {"", "/work/a", false},  {"A", "", false},         {"AB", "/work/a", false},
    };
    for (const HoldsCase& c : cases) EXPECT_EQ(set.Holds(c.taskId, c.path), c.held) << c.taskId << " " << c.path;
}

}  // namespace
}  // namespace fq
