/*
 * On POSIX the held file is an open descriptor, which keeps giving the old contents after a rename
 * puts a new file at its path. Open records an identity (device, inode, size and modification time
 * in nanoseconds) from the stat that OpenRegularFile fills. IsIntact compares that identity with a
 * fresh fstat of the descriptor. IsStillAt also requires the path to name the same device and
 * inode.
 */
#include <sys/stat.h>

#include <cstdint>

#include "heldfile.h"
#include "readrefusal.h"
#include "regularfile_posix.h"

namespace platform {
namespace {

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
    posix::Descriptor file;
    Identity opened;

    Identity Current() const {
        struct stat info {};
        return fstat(file.Fd(), &info) == 0 ? IdentityOf(info) : Identity{};
    }
};

HeldFile::HeldFile() = default;
HeldFile::HeldFile(HeldFile&& other) noexcept = default;
HeldFile& HeldFile::operator=(HeldFile&& other) noexcept = default;
HeldFile::~HeldFile() = default;

HeldFile HeldFile::Open(const std::string& path) {
    struct stat info {};
    HeldFile held;
    held.state_ = std::make_unique<State>(State{posix::OpenRegularFile(path, Links::Follow, info), {}});
    held.state_->opened = IdentityOf(info);
    held.path_ = path;
    return held;
}

FileBytes HeldFile::ReadAll(const ReadProgress& progress) const {
    if (!state_) RefuseToRead(path_, "no file is held");
    // Reads through the held descriptor and passes the size recorded at open.
    return posix::ReadWholeFile(state_->file, path_, static_cast<std::size_t>(state_->opened.size), kNoSizeLimit, progress);
}

bool HeldFile::IsIntact() const { return state_ && state_->Current() == state_->opened; }

bool HeldFile::IsStillAt(const std::string& path) const {
    struct stat info {};
    // stat follows links, so a link to the held file also counts as being at the path.
    if (!IsIntact() || stat(path.c_str(), &info) != 0) return false;
    return info.st_dev == state_->opened.device && info.st_ino == state_->opened.inode;
}

}  // namespace platform
