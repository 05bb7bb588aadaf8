/*
 * On POSIX the lock is a flock on a descriptor to a regular lock file created with mode 0600, and
 * it goes when the descriptor is closed.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "fileio.h"
#include "filelock.h"

namespace platform {
namespace {

[[noreturn]] void Refuse(const std::string& lockFile, const std::string& cause) {
    throw FileError("Unable to lock \"" + lockFile + "\": " + cause, cause);
}

}  // namespace

std::intptr_t FileLock::OpenLockFile(const std::string& lockFile) {
    // Never through a link, and a FIFO in its place must not block the open.
    const int fd = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0) Refuse(lockFile, std::strerror(errno));
    struct stat info {};
    // A folder or device in its place is refused, and its descriptor is closed before the throw.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        Refuse(lockFile, "it is not a regular file");
    }
    return fd;
}

void FileLock::CloseLockFile(std::intptr_t handle) noexcept { close(static_cast<int>(handle)); }

bool FileLock::TryLock() {
    // LOCK_NB makes a held lock fail at once, while a call cut short by a signal is tried again
    // rather than counted as a failure.
    while (flock(static_cast<int>(handle_), LOCK_EX | LOCK_NB) != 0)
        if (errno != EINTR) return false;
    return true;
}

}  // namespace platform
