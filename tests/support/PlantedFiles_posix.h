#pragma once
// What someone else may put where a program expects its own file (a link
// to a file of the user's, to /dev/zero or to nothing, a FIFO), and what is
// at a path in enough detail to tell that nothing changed it.
#include <map>
#include <ostream>
#include <string>

#include "TempFolder.h"

namespace fq::test {

// A file of the user's in folder, with mode 0600 and the extended attribute
// user.mine, for a planted link to point at.
std::string UsersFile(const TempFolder& folder);

// Puts something at path; what it needs besides goes into folder.
using Plant = void (*)(const TempFolder& folder, const std::string& path);
void LinkToUsersFile(const TempFolder& folder, const std::string& path);
void LinkToNowhere(const TempFolder& folder, const std::string& path);
void LinkToDevZero(const TempFolder& folder, const std::string& path);
void Fifo(const TempFolder& folder, const std::string& path);
void LinkToFifo(const TempFolder& folder, const std::string& path);


struct FileState {
    std::string kind;      // "file", "link", "fifo", "folder", "other" or "missing"
    std::string contents;  // a file's bytes, a link's target
    unsigned mode = 0;
    std::map<std::string, std::string> userAttributes;

    bool operator==(const FileState&) const = default;
};

// Read without following a link and without opening anything but a
// regular file.
FileState StateOf(const std::string& path);

// A short description for test failures (a file's size, not its bytes).
std::ostream& operator<<(std::ostream& out, const FileState& state);

}  // namespace fq::test
