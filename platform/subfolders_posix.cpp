/*
 * Lists a folder through a descriptor opened with O_DIRECTORY, and O_NOFOLLOW when links are not
 * followed. It then reads the entries with readdir and keeps those that are real folders.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "subfolders.h"

namespace platform {
namespace {

bool IsRealFolder(int folder, const dirent& entry) {
    // A link to a folder reports DT_LNK, not DT_DIR.
    if (entry.d_type == DT_DIR) return true;
    if (entry.d_type != DT_UNKNOWN) return false;  // a link, a file, a FIFO, a device
    struct stat info {};
    // Some file systems report DT_UNKNOWN; fstatat on the folder's descriptor without following
    // gives a link its own type.
    return fstatat(folder, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
}

bool IsDotEntry(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

}  // namespace

std::vector<std::string> SubfolderNames(const std::string& folder, Links links) {
    // O_DIRECTORY refuses anything but a folder before an open could wait.
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK | (links == Links::NotFollowed ? O_NOFOLLOW : 0);
    const int fd = open(folder.c_str(), flags);
    if (fd < 0) return {};
    DIR* entries = fdopendir(fd);
    // fdopendir owns fd only on success, so fd is closed here on failure.
    if (entries == nullptr) {
        close(fd);
        return {};
    }
    std::vector<std::string> names;
    while (const dirent* entry = readdir(entries))
        if (!IsDotEntry(entry->d_name) && IsRealFolder(dirfd(entries), *entry)) names.emplace_back(entry->d_name);
    closedir(entries);
    return names;
}

}  // namespace platform
