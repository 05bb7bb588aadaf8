/*
 * Opens a file for reading and reads it whole, checking each step on the opened descriptor.
 * OpenForReading opens without blocking and sorts failures into missing or refused.
 * OpenRegularFile then fstats that same descriptor, so the file whose type is checked is the one
 * that gets read. ReadWholeFile reads from the start until pread reports the end.
 */
#include "regularfile_posix.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "readrefusal.h"

namespace platform::posix {
namespace {

// Maps the fstat mode to the kind named by NotARegularFile in its refusal.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

[[noreturn]] void FailToRead(const std::string& path, int error) {
    // ENOTDIR means a folder in the path is not a folder, so nothing can be at the path either.
    if (error == ENOENT || error == ENOTDIR) FailAsMissing(path, std::strerror(error));
    RefuseToRead(path, std::strerror(error));
}

// O_NONBLOCK: opening a FIFO or a device must not wait for a writer or a
// line; what is opened is checked before anything is read from it.
Descriptor OpenForReading(const std::string& path, Links links) {
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (links == Links::NotFollowed ? O_NOFOLLOW : 0);
    const int fd = open(path.c_str(), flags);
    if (fd >= 0) return Descriptor(fd);
    const int error = errno;
    struct stat info {};
    // With O_NOFOLLOW a final link fails with ELOOP, but ELOOP can also come from too many links
    // earlier in the path; lstat confirms that the last name is itself a link before the link
    // refusal is chosen.
    if (error == ELOOP && links == Links::NotFollowed && lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
        RefuseToRead(path, kLinkNotFollowed);
    FailToRead(path, error);
}

}  // namespace

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    // Without this check a self-move would close the descriptor and then keep the closed number.
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

Descriptor::~Descriptor() {
    if (fd_ >= 0) close(fd_);
}

Descriptor OpenRegularFile(const std::string& path, Links links, struct stat& info) {
    Descriptor file = OpenForReading(path, links);
    if (fstat(file.Fd(), &info) != 0) FailToRead(path, errno);
    if (!S_ISREG(info.st_mode)) RefuseToRead(path, NotARegularFile(KindOf(info.st_mode)));
    return file;
}

FileBytes ReadWholeFile(const Descriptor& file, const std::string& path, std::size_t expected, std::size_t maxSize,
                        const ReadProgress& progress) {
    // A file already over the limit by its expected size is refused before anything is read.
    if (expected > maxSize) RefuseAsTooLarge(path, maxSize);
    // One byte past the limit tells a file that grew beyond it.
    const std::size_t most = maxSize + 1;
    FileBytes bytes;
    for (;;) {
        const std::size_t room = bytes.MakeRoom(expected, most);
        // With a progress callback the reads come in kProgressStep pieces, so the callback runs
        // between them.
        const std::size_t wanted = progress ? std::min(room, kProgressStep) : room;
        const ssize_t got = pread(file.Fd(), bytes.data.get() + bytes.size, wanted, static_cast<off_t>(bytes.End()));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) FailToRead(path, errno);
        if (got == 0) return bytes;
        bytes.size += static_cast<std::size_t>(got);
        // With maxSize 10, most is 11; reaching byte 11 proves the file holds more than 10 bytes.
        if (bytes.End() == most) RefuseAsTooLarge(path, maxSize);
        if (progress) progress(bytes);
    }
}

}  // namespace platform::posix
