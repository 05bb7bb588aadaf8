// The compact list of folders with their tasks, and the set the moved-folder
// search keeps of the folders it looked for.
#include <gtest/gtest.h>

#include <functional>
#include <set>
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

FolderList FirstFolders() { return {{"B", "/work/b"}, {"A", "/work/a"}, {"A", "/work/a"}, {"D", "/work/d"}}; }
FolderList SecondFolders() { return {{"A", "/work/a"}, {"C", "/work"}, {"A", "/work/z"}, {"D", "/work/d"}, {"0", "/"}}; }

// The ways two lists come into a set: as lists, or as sets made of them
// beforehand (on the search's thread), into an empty set or one that holds
// the first.
struct InsertWay {
    const char* name;
    std::function<void(FolderSet& set)> insert;
};

// Held only with both its task and its path, whichever insert brought it.
TEST(FolderSet, HoldsExactlyTheFoldersInserted) {
    const InsertWay ways[] = {
        {"two lists", [](FolderSet& set) { set.Insert(FirstFolders()); set.Insert(SecondFolders()); }},
        {"a list, then a set", [](FolderSet& set) { set.Insert(FirstFolders()); set.Insert(FolderSet(SecondFolders())); }},
        {"two sets", [](FolderSet& set) { set.Insert(FolderSet(FirstFolders())); set.Insert(FolderSet(SecondFolders())); }},
        {"a set, then a list", [](FolderSet& set) { set.Insert(FolderSet(FirstFolders())); set.Insert(SecondFolders()); }},
        {"the second set first", [](FolderSet& set) { set.Insert(FolderSet(SecondFolders())); set.Insert(FolderSet(FirstFolders())); }},
        {"an empty set between", [](FolderSet& set) {
             set.Insert(FolderSet(FirstFolders()));
             set.Insert(FolderSet());
             set.Insert(FolderSet(SecondFolders()));
         }},
    };
    const HoldsCase cases[] = {
        {"A", "/work/a", true},  {"B", "/work/b", true},   {"C", "/work", true},   {"A", "/work/z", true},
        {"D", "/work/d", true},  {"0", "/", true},
        {"A", "/work/b", false}, {"B", "/work/a", false},  {"C", "/work/", false}, {"A", "/work", false},
        {"", "/work/a", false},  {"A", "", false},         {"AB", "/work/a", false}, {"Z", "/work/z", false},
        {"", "", false},
    };
    for (const InsertWay& way : ways) {
        FolderSet set;
        EXPECT_TRUE(set.Empty());
        way.insert(set);
        EXPECT_FALSE(set.Empty()) << way.name;
        for (const HoldsCase& c : cases)
            EXPECT_EQ(set.Holds(c.taskId, c.path), c.held) << way.name << ": " << c.taskId << " " << c.path;
    }
}

// A set of many folders in no order, inserted into one that holds some of
// them, holds exactly the folders of both.
TEST(FolderSet, ASetInsertedIntoAnotherHoldsTheFoldersOfBoth) {
    FolderList early;
    FolderList late;
    std::set<MissingFolder> added;
    for (int i = 0; i < 500; ++i) {
        const MissingFolder folder{std::to_string(i * 7919 % 1000), "/p/" + std::to_string(i % 5)};
        (i % 3 == 0 ? early : late).Add(folder.taskId, folder.path);
        if (i % 4 == 0) late.Add(folder.taskId, folder.path);
        added.insert(folder);
    }
    FolderSet set(std::move(early));
    set.Insert(FolderSet(std::move(late)));
    for (int task = 0; task < 1000; ++task) {
        for (int path = 0; path < 6; ++path) {
            const MissingFolder folder{std::to_string(task), "/p/" + std::to_string(path)};
            EXPECT_EQ(set.Holds(folder.taskId, folder.path), added.count(folder) == 1) << folder.taskId << " " << folder.path;
        }
    }
}

}  // namespace
}  // namespace fq
