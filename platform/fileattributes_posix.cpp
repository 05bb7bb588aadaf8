#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fileattributes.h"

namespace platform {
namespace {

const char kDosAttributeName[] = "user.DOSATTRIB";

// The bits kept in the extended attribute: a file's READONLY is its write
// permission instead.
unsigned StoredBits(bool directory) {
    return kAttributeHidden | kAttributeSystem | kAttributeArchive | (directory ? kAttributeReadOnly : 0);
}

unsigned ReadDosAttribute(const std::string& path) {
    char text[64] = {};
    const ssize_t length = getxattr(path.c_str(), kDosAttributeName, text, sizeof text - 1);
    if (length <= 2 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return 0;
    return static_cast<unsigned>(std::strtoul(text + 2, nullptr, 16));
}

// The attribute's text as it is written; empty for none, when it is removed.
std::string DosAttributeText(unsigned bits) {
    if (bits == 0) return {};
    char text[16];
    const int length = std::snprintf(text, sizeof text, "0x%x", bits);
    return std::string(text, static_cast<std::size_t>(length));
}

bool WriteDosAttribute(int fd, unsigned bits) {
    int result = 0;
    if (bits == 0) {
        result = fremovexattr(fd, kDosAttributeName);
        if (result != 0 && errno == ENODATA) result = 0;
    } else {
        const std::string text = DosAttributeText(bits);
        result = fsetxattr(fd, kDosAttributeName, text.data(), text.size(), 0);
    }
    // A file system without extended attributes keeps only READONLY.
    return result == 0 || errno == ENOTSUP;
}

}  // namespace

bool IsExistingDirectory(const std::string& path) {
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool PathExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0;
}

bool IsReadOnly(const std::string& path) {
    struct stat info {};
    if (path.empty() || stat(path.c_str(), &info) != 0) return false;
    if (S_ISDIR(info.st_mode)) return (ReadDosAttribute(path) & kAttributeReadOnly) != 0;
    return (info.st_mode & S_IWUSR) == 0;
}

unsigned GetFileAttributesOf(const std::string& path) {
    struct stat info {};
    if (path.empty() || stat(path.c_str(), &info) != 0) return kInvalidAttributes;
    const bool directory = S_ISDIR(info.st_mode);
    unsigned attributes = ReadDosAttribute(path) & StoredBits(directory);
    if (directory) attributes |= kAttributeDirectory;
    if (!directory && (info.st_mode & S_IWUSR) == 0) attributes |= kAttributeReadOnly;
    return attributes == 0 ? kAttributeNormal : attributes;
}

namespace {

unsigned BitsToSet(unsigned attributes) { return attributes & ~(kAttributeNormal | kAttributeDirectory); }

// A file's mode with READONLY as the bits say.
mode_t ModeFor(mode_t mode, unsigned bits) {
    return (bits & kAttributeReadOnly) != 0 ? (mode & ~S_IWUSR) : (mode | S_IWUSR);
}

bool SetAttributesOfOpened(int fd, unsigned attributes) {
    struct stat info {};
    if (fstat(fd, &info) != 0 || !(S_ISREG(info.st_mode) || S_ISDIR(info.st_mode))) return false;
    const bool directory = S_ISDIR(info.st_mode);
    const unsigned bits = BitsToSet(attributes);
    if (!directory) {
        const mode_t mode = ModeFor(info.st_mode, bits);
        if (mode != info.st_mode && fchmod(fd, mode & 07777) != 0) return false;
    }
    return WriteDosAttribute(fd, bits & StoredBits(directory));
}

// Whether the file or folder at the path has the attributes already, mode
// and extended attribute to the letter, looked at without opening it.
bool HasAttributes(const std::string& path, unsigned attributes, Links links) {
    struct stat info {};
    const int found = links == Links::NotFollowed ? lstat(path.c_str(), &info) : stat(path.c_str(), &info);
    if (found != 0 || !(S_ISREG(info.st_mode) || S_ISDIR(info.st_mode))) return false;
    const bool directory = S_ISDIR(info.st_mode);
    const unsigned bits = BitsToSet(attributes);
    if (!directory && ModeFor(info.st_mode, bits) != info.st_mode) return false;
    char text[64];
    const ssize_t length = links == Links::NotFollowed
                               ? lgetxattr(path.c_str(), kDosAttributeName, text, sizeof text)
                               : getxattr(path.c_str(), kDosAttributeName, text, sizeof text);
    if (length < 0 && errno != ENODATA) return false;
    return std::string(text, static_cast<std::size_t>(std::max<ssize_t>(length, 0))) ==
           DosAttributeText(bits & StoredBits(directory));
}

}  // namespace

// Most calls find the attributes already set: looking costs less than
// opening, and leaves the change time and the file managers' watches alone.
bool SetFileAttributesOf(const std::string& path, unsigned attributes, Links links) {
    if (path.empty()) return false;
    if (HasAttributes(path, attributes, links)) return true;
    // O_NONBLOCK: a FIFO found there must not hold the open up; it is refused.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (links == Links::NotFollowed ? O_NOFOLLOW : 0);
    const int fd = open(path.c_str(), flags);
    if (fd < 0) return false;
    const bool set = SetAttributesOfOpened(fd, attributes);
    close(fd);
    return set;
}

bool DeleteFileAt(const std::string& path) {
    struct stat info {};
    return !path.empty() && lstat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode) && unlink(path.c_str()) == 0;
}

}  // namespace platform
