#pragma once
// The same folders marked one SetFolderIcon at a time and in one
// SetFolderIcons, side by side, and what each way left on disk.
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace fennquill::test {

// A folder as a test lays it out before marking, at name inside temp: the
// folder with what it holds, something else in its place, or nothing.
struct FolderCase {
    const char* name;
    void (*layOut)(const fq::test::TempFolder& temp, const std::string& name);
};

void PrintTo(const FolderCase& folderCase, std::ostream* out);

// The cases laid out twice, under "one-by-one" and "one-pass" in temp, and
// marked with kTask, programDirectory, priority 3 and progress 5: the first
// ones one SetFolderIcon each, the others in one SetFolderIcons. Each way's
// folders and messages are in the order of the cases; the messages of the
// pass name the one-by-one folders in place of their own, so that they
// compare with the others.
struct MarkedBothWays {
    std::vector<std::string> oneByOne;
    std::vector<std::string> onePass;
    std::vector<std::string> oneByOneMessages;
    std::vector<std::string> onePassMessages;
};
MarkedBothWays MarkBothWays(const fq::test::TempFolder& temp, const std::vector<FolderCase>& cases,
                            const std::string& programDirectory);

// What is at a path, read without following a link and without opening
// anything but a regular file: its kind ("file", "link", "folder", "other",
// "missing"), a file's or folder's attributes, a file's bytes or a link's
// target, and a folder's entries the same way by name.
struct PathState {
    std::string kind;
    unsigned attributes = 0;
    std::string contents;
    std::map<std::string, PathState> entries;
    bool operator==(const PathState&) const = default;
};
PathState StateAt(const std::string& path);

std::ostream& operator<<(std::ostream& out, const PathState& state);

}  // namespace fennquill::test
