#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "heldfile.h"

namespace platform {
namespace {

[[noreturn]] void FailToRead(const std::string& path, const std::string& cause) {
    throw FileError("Unable to read \"" + path + "\": " + cause);
}

struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modified = 0;
    bool operator==(const Identity&) const = default;
};

Identity IdentityOf(const struct stat& info) {
    return {info.st_dev, info.st_ino, info.st_size,
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

}  // namespace

// The open file: its contents stay readable after its path names another.
struct HeldFile::State {
    int descriptor = -1;
    Identity opened;

    ~State() {
        if (descriptor >= 0) close(descriptor);
    }
    Identity Current() const {
        struct stat info {};
        return fstat(descriptor, &info) == 0 ? IdentityOf(info) : Identity{};
    }
};

HeldFile::HeldFile() = default;
HeldFile::HeldFile(HeldFile&& other) noexcept = default;
HeldFile& HeldFile::operator=(HeldFile&& other) noexcept = default;
HeldFile::~HeldFile() = default;

HeldFile HeldFile::Open(const std::string& path) {
    auto state = std::make_unique<State>();
    // Without O_NONBLOCK a FIFO planted at the path would block the open.
    state->descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (state->descriptor < 0) FailToRead(path, std::strerror(errno));
    struct stat info {};
    if (fstat(state->descriptor, &info) != 0) FailToRead(path, std::strerror(errno));
    if (!S_ISREG(info.st_mode)) FailToRead(path, "it is not a regular file");
    state->opened = IdentityOf(info);
    HeldFile file;
    file.state_ = std::move(state);
    file.path_ = path;
    return file;
}

FileBytes HeldFile::ReadAll() const {
    if (!state_) FailToRead({}, "no file is held");
    FileBytes bytes;
    for (;;) {
        const std::size_t room = bytes.MakeRoom(static_cast<std::size_t>(state_->opened.size));
        const ssize_t got = pread(state_->descriptor, bytes.data.get() + bytes.size, room, static_cast<off_t>(bytes.size));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) FailToRead(path_, std::strerror(errno));
        if (got == 0) return bytes;
        bytes.size += static_cast<std::size_t>(got);
    }
}

bool HeldFile::IsIntact() const { return state_ && state_->Current() == state_->opened; }

bool HeldFile::IsStillAt(const std::string& path) const {
    struct stat info {};
    if (!IsIntact() || stat(path.c_str(), &info) != 0) return false;
    return info.st_dev == state_->opened.device && info.st_ino == state_->opened.inode;
}

}  // namespace platform
