#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fileio.h"
#include "readrefusal.h"

namespace platform {
namespace {

std::string ResolvedTarget(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        if (char* real = realpath(path.c_str(), nullptr)) {
            std::string resolved = real;
            std::free(real);
            return resolved;
        }
    }
    return path;
}

mode_t NewFileMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

int Descriptor(std::intptr_t handle) { return static_cast<int>(handle); }

// The replacement keeps the user's extended attributes of the file it
// replaces (the DOS attributes among them). The calls do not follow a link.
void CopyUserAttributes(const std::string& from, int to) {
    const ssize_t listed = llistxattr(from.c_str(), nullptr, 0);
    if (listed <= 0) return;
    std::vector<char> names(static_cast<std::size_t>(listed));
    const ssize_t length = llistxattr(from.c_str(), names.data(), names.size());
    for (ssize_t at = 0; at < length; at += static_cast<ssize_t>(std::strlen(names.data() + at)) + 1) {
        const char* name = names.data() + at;
        if (std::strncmp(name, "user.", 5) != 0) continue;
        const ssize_t size = lgetxattr(from.c_str(), name, nullptr, 0);
        if (size < 0) continue;
        std::vector<char> value(static_cast<std::size_t>(size));
        if (lgetxattr(from.c_str(), name, value.data(), value.size()) == size)
            fsetxattr(to, name, value.data(), value.size(), 0);
    }
}

// The mode and the user's extended attributes of the regular file at target
// go to the new file; anything else there (a link not followed included)
// gives it the mode of a new file.
void TakeOverMetadata(const std::string& target, int to) {
    struct stat old {};
    if (lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        fchmod(to, old.st_mode & 07777);
        CopyUserAttributes(target, to);
    } else {
        fchmod(to, NewFileMode());
    }
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

[[noreturn]] void FailToRead(const std::string& path, int error) {
    if (error == ENOENT || error == ENOTDIR) FailAsMissing(path, std::strerror(error));
    RefuseToRead(path, std::strerror(error));
}

// Closes the descriptor it holds when it goes.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() { close(fd_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

// O_NONBLOCK: opening a FIFO or a device must not wait for a writer or a
// line; what is opened is checked before anything is read from it.
int OpenForReading(const std::string& path, Links links) {
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (links == Links::NotFollowed ? O_NOFOLLOW : 0);
    const int fd = open(path.c_str(), flags);
    if (fd >= 0) return fd;
    const int error = errno;
    struct stat info {};
    if (error == ELOOP && links == Links::NotFollowed && lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
        RefuseToRead(path, kLinkNotFollowed);
    FailToRead(path, error);
}

}  // namespace

FileBytes ReadFileBytes(const std::string& path, const ReadRules& rules) {
    const OpenFile file(OpenForReading(path, rules.links));
    struct stat info {};
    if (fstat(file.Fd(), &info) != 0) FailToRead(path, errno);
    if (!S_ISREG(info.st_mode)) RefuseToRead(path, NotARegularFile(KindOf(info.st_mode)));
    const auto expected = static_cast<std::size_t>(info.st_size);
    if (expected > rules.maxSize) RefuseAsTooLarge(path, rules.maxSize);
    // One byte past the limit tells a file that grew beyond it.
    const std::size_t most = rules.maxSize + 1;
    FileBytes bytes;
    for (;;) {
        const std::size_t room = bytes.MakeRoom(expected, most);
        const ssize_t got = read(file.Fd(), bytes.data.get() + bytes.size, room);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) FailToRead(path, errno);
        if (got == 0) return bytes;
        bytes.size += static_cast<std::size_t>(got);
        if (bytes.size == most) RefuseAsTooLarge(path, rules.maxSize);
    }
}

AtomicFileWriter::AtomicFileWriter(const std::string& path, Links links)
    : target_(links == Links::Follow ? ResolvedTarget(path) : path) {
    const std::size_t slash = target_.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : target_.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    // mkstemp creates a new file of a name nobody else has (O_EXCL): nothing
    // put in the folder beforehand is opened instead.
    temporary_ = (slash == std::string::npos ? std::string() : folder) + "." + name + ".XXXXXX";
    int fd = mkstemp(temporary_.data());
    if (fd < 0) {
        const int error = errno;
        temporary_.clear();
        Fail("cannot create a file in its folder", error);
    }
    handle_ = fd;
    TakeOverMetadata(target_, fd);
    buffer_.reserve(kWriteBufferSize);
}

void AtomicFileWriter::Flush() {
    std::size_t done = 0;
    while (done < buffer_.size()) {
        ssize_t written = ::write(Descriptor(handle_), buffer_.data() + done, buffer_.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) Fail("cannot write", written < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(written);
    }
    buffer_.clear();
}

void AtomicFileWriter::Commit() {
    Flush();
    if (fsync(Descriptor(handle_)) != 0) Fail("cannot flush to disk", errno);
    const int fd = Descriptor(handle_);
    handle_ = -1;
    if (close(fd) != 0) Fail("cannot write", errno);
    // rename replaces the name itself: a link there is replaced, not followed.
    if (rename(temporary_.c_str(), target_.c_str()) != 0) Fail("cannot replace the file", errno);
    committed_ = true;
    // Make the rename itself durable; a failure here leaves a valid file.
    const std::size_t slash = target_.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target_.substr(0, slash + 1);
    if (int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        fsync(dir);
        close(dir);
    }
}

void AtomicFileWriter::Discard() noexcept {
    if (handle_ >= 0) close(Descriptor(handle_));
    handle_ = -1;
    if (!temporary_.empty()) unlink(temporary_.c_str());
    temporary_.clear();
}

void AtomicFileWriter::Fail(const std::string& what, int error) {
    Discard();
    const std::string cause = what + " (" + std::strerror(error) + ")";
    throw FileError("Unable to save \"" + target_ + "\": " + cause, cause);
}

}  // namespace platform
