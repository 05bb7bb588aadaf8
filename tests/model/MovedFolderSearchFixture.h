#pragma once
// A home folder with a work folder whose "Notes" moved, and the search for it.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "MovedFolderSearch.h"
#include "TempFolder.h"

namespace fq::test {

namespace fs = std::filesystem;

inline constexpr char kTask[] = "6B1F0C2E9A4D4E7F8C3B5A2D1E0F9C8B";
inline constexpr char kOtherTask[] = "0A9B8C7D6E5F40312A2B3C4D5E6F7A8B";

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

// The folders of a list, in its order.
inline std::vector<MissingFolder> FoldersOf(const FolderList& list) {
    std::vector<MissingFolder> folders;
    for (std::size_t i = 0; i < list.Count(); ++i) folders.push_back(list.Folder(i));
    return folders;
}

}  // namespace fq::test
