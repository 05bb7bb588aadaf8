/*
 * Plants links, FIFOs and a user's file at paths, and captures a path's kind, permission bits,
 * contents and user.* extended attributes without following links. Tests compare the captured
 * states with operator==, and operator<< prints them when they differ.
 */
#include "PlantedFiles_posix.h"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <vector>

namespace fq::test {
namespace {

std::string KindOf(mode_t mode) {
    if (S_ISREG(mode)) return "file";
    // The mode comes from lstat, so a link is reported as a link and not as what it points to.
    if (S_ISLNK(mode)) return "link";
    if (S_ISFIFO(mode)) return "fifo";
    if (S_ISDIR(mode)) return "folder";
    return "other";
}

std::string LinkTarget(const std::string& path) {
    std::vector<char> target(4096);
    // readlink does not add a NUL, so length bounds the text; at most 4096 bytes are kept, and a
    // failure gives an empty string.
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    return length < 0 ? std::string() : std::string(target.data(), static_cast<std::size_t>(length));
}

std::map<std::string, std::string> UserAttributes(const std::string& path) {
    std::map<std::string, std::string> attributes;
    std::vector<char> names(64 * 1024);
    // The names come back NUL-separated; a negative length, from an error or a file system without
    // attributes, skips the loop and leaves the map empty.
    const ssize_t length = llistxattr(path.c_str(), names.data(), names.size());
    for (ssize_t at = 0; at < length; at += static_cast<ssize_t>(std::strlen(names.data() + at)) + 1) {
        const std::string name = names.data() + at;
        // Only user.* names are kept; other namespaces are ignored.
        if (name.rfind("user.", 0) != 0) continue;
        std::vector<char> value(64 * 1024);
        const ssize_t size = lgetxattr(path.c_str(), name.c_str(), value.data(), value.size());
        // An attribute listed but not readable shows as "<unreadable>" rather than dropping out of
        // the comparison.
        attributes[name] = size < 0 ? "<unreadable>" : std::string(value.data(), static_cast<std::size_t>(size));
    }
    return attributes;
}

}  // namespace

std::string UsersFile(const TempFolder& folder) {
    const std::string path = folder.WriteFile("users-notes.txt", "the user's own text\n");
    chmod(path.c_str(), 0600);
    // The value is the four bytes "keep", with no terminating NUL.
    setxattr(path.c_str(), "user.mine", "keep", 4, 0);
    return path;
}

void LinkToUsersFile(const TempFolder& folder, const std::string& path) {
    std::filesystem::create_symlink(UsersFile(folder), path);
}

void LinkToNowhere(const TempFolder& folder, const std::string& path) {
    // missing.txt is never created, so the link dangles.
    std::filesystem::create_symlink(folder / "missing.txt", path);
}

void LinkToDevZero(const TempFolder&, const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }

void Fifo(const TempFolder&, const std::string& path) { mkfifo(path.c_str(), 0644); }

void LinkToFifo(const TempFolder& folder, const std::string& path) {
    // The FIFO is named "fifo" inside folder, and the planted link points at it.
    mkfifo((folder / "fifo").c_str(), 0644);
    std::filesystem::create_symlink(folder / "fifo", path);
}

FileState StateOf(const std::string& path) {
    struct stat info {};
    // A path that cannot be lstat'ed reads as "missing" with mode 0 and no contents.
    if (lstat(path.c_str(), &info) != 0) return {"missing", {}, 0, {}};
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file
    // type bits.
    FileState state{KindOf(info.st_mode), {}, static_cast<unsigned>(info.st_mode & 07777), UserAttributes(path)};
    // Only a regular file is read, so a FIFO is never opened, where the open could block.
    if (state.kind == "file") state.contents = ReadBytes(path);
    if (state.kind == "link") state.contents = LinkTarget(path);
    return state;
}

std::ostream& operator<<(std::ostream& out, const FileState& state) {
    // The mode prints in octal, for example 600; std::dec restores the base for what is written
    // later.
    out << state.kind << " mode " << std::oct << state.mode << std::dec;
    if (state.kind == "link") out << " -> " << state.contents;
    if (state.kind == "file") out << " of " << state.contents.size() << " bytes";
    for (const auto& [name, value] : state.userAttributes) out << " " << name << "=" << value;
    return out;
}

}  // namespace fq::test
