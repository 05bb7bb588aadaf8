#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "fileio.h"
#include "guid.h"
#include "readrefusal.h"
#include "regularfile_posix.h"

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

int Descriptor(std::intptr_t handle) { return static_cast<int>(handle); }

// What a call of the extended attributes that fills a buffer gives: first
// into a buffer as large as what a file in a user's folder holds there, and
// only when that is too small into one of the size the call then asks for.
// Nothing when it fails.
template <class Call>
std::optional<std::vector<char>> AttributeBytes(Call call) {
    std::vector<char> bytes(256);
    ssize_t length = call(bytes.data(), bytes.size());
    if (length < 0 && errno == ERANGE) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0) return std::nullopt;
        bytes.resize(static_cast<std::size_t>(size));
        length = call(bytes.data(), bytes.size());
    }
    if (length < 0) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(length));
    return bytes;
}

// The replacement keeps the user's extended attributes of the file it
// replaces (the DOS attributes among them). The calls do not follow a link.
void CopyUserAttributes(const std::string& from, int to) {
    const auto names = AttributeBytes([&](char* list, std::size_t size) { return llistxattr(from.c_str(), list, size); });
    if (!names) return;
    for (std::size_t at = 0; at < names->size(); at += std::strlen(names->data() + at) + 1) {
        const char* name = names->data() + at;
        if (std::strncmp(name, "user.", 5) != 0) continue;
        const auto value =
            AttributeBytes([&](char* bytes, std::size_t size) { return lgetxattr(from.c_str(), name, bytes, size); });
        if (value) fsetxattr(to, name, value->data(), value->size(), 0);
    }
}

// A writer's temporary file: "." + name + "." + six random letters and digits.
constexpr std::size_t kTemporarySuffixLength = 6;
constexpr int kTemporaryNameAttempts = 100;

// The first digits of a fresh GUID, which are random.
std::string RandomSuffix() { return GuidDigits(NewGuid()).substr(0, kTemporarySuffixLength); }

// Creates the temporary file as a new file of a name nobody else has
// (O_EXCL), so that nothing put in the folder beforehand is opened instead.
// The kernel applies the umask, which is never changed meanwhile for the
// process's other threads. The descriptor, or -1 with errno set; path holds
// the name taken.
int CreateTemporary(const std::string& folder, const std::string& name, mode_t mode, std::string& path) {
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        path = folder + "." + name + "." + RandomSuffix();
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool IsTemporaryOf(const std::string& entry, const std::string& name) {
    const std::string prefix = "." + name + ".";
    if (entry.size() != prefix.size() + kTemporarySuffixLength || !entry.starts_with(prefix)) return false;
    return std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(prefix.size()), entry.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

// The folder (with its trailing separator, or empty for the current one)
// and the name of a writer's target.
std::pair<std::string, std::string> SplitTarget(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    if (slash == std::string::npos) return {std::string(), target};
    return {target.substr(0, slash + 1), target.substr(slash + 1)};
}

// The mode (also what the umask took from it) and the user's extended
// attributes of the regular file that was at the target go to the new file.
void TakeOverMetadata(const std::string& target, const struct stat& old, int to) {
    fchmod(to, old.st_mode & 07777);
    CopyUserAttributes(target, to);
}

// Puts the temporary file in the target's place by exchanging the two, then
// removes the old file, now at the temporary name. Unlike a rename over the
// old file, this does not make ext4 write the new one out at once. Only a
// regular file is exchanged; false, with nothing changed, when there is none
// or the file system cannot exchange.
bool SwapIn(const std::string& temporary, const std::string& target) {
    struct stat old {};
    if (lstat(target.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return false;
    const auto exchange = [&] {
        return renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0;
    };
    if (!exchange()) return false;
    if (unlink(temporary.c_str()) == 0) return true;
    // What came back is no file (a folder put there meanwhile): it goes back.
    exchange();
    return false;
}

}  // namespace

// Only whole pages go, so that nothing outside the bytes changes.
void FileBytes::Release(std::size_t end) {
    static const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto front = reinterpret_cast<std::uintptr_t>(data.get());
    const std::size_t endInData = end > start ? std::min(end - start, size) : 0;
    const std::uintptr_t first = (front + released_ + pageSize - 1) / pageSize * pageSize;
    const std::uintptr_t last = (front + endInData) / pageSize * pageSize;
    if (first >= last) return;
    madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
    released_ = last - front;
}

FileBytes ReadFileBytes(const std::string& path, const ReadRules& rules, const ReadProgress& progress) {
    struct stat info {};
    const posix::Descriptor file = posix::OpenRegularFile(path, rules.links, info);
    return posix::ReadWholeFile(file, path, static_cast<std::size_t>(info.st_size), rules.maxSize, progress);
}

AtomicFileWriter::AtomicFileWriter(const std::string& path, Links links, Durability durability)
    : target_(links == Links::Follow ? ResolvedTarget(path) : path), durability_(durability) {
    const auto [folder, name] = SplitTarget(target_);
    // The new file is never open to more people than the regular file there
    // while it is written; anything else there (a link not followed
    // included) leaves it the mode of a new file.
    struct stat old {};
    const bool replacesFile = lstat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    const int fd = CreateTemporary(folder, name, replacesFile ? old.st_mode & 0777 : 0666, temporary_);
    if (fd < 0) {
        const int error = errno;
        temporary_.clear();
        Fail("cannot create a file in its folder", error);
    }
    handle_ = fd;
    if (replacesFile) TakeOverMetadata(target_, old, fd);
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
    const bool flushed = durability_ == Durability::Flushed;
    if (flushed && fsync(Descriptor(handle_)) != 0) Fail("cannot flush to disk", errno);
    const int fd = Descriptor(handle_);
    handle_ = -1;
    if (close(fd) != 0) Fail("cannot write", errno);
    // A link at the target is replaced by the rename, not followed.
    const bool swapped = durability_ == Durability::Disposable && SwapIn(temporary_, target_);
    if (!swapped && rename(temporary_.c_str(), target_.c_str()) != 0) Fail("cannot replace the file", errno);
    committed_ = true;
    if (!flushed) return;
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

void RemoveStaleTemporaries(const std::string& path) {
    const auto [folder, name] = SplitTarget(ResolvedTarget(path));
    DIR* entries = opendir(folder.empty() ? "." : folder.c_str());
    if (entries == nullptr) return;
    const uid_t self = geteuid();
    while (const dirent* entry = readdir(entries)) {
        if (!IsTemporaryOf(entry->d_name, name)) continue;
        struct stat info {};
        if (fstatat(dirfd(entries), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == self)
            unlinkat(dirfd(entries), entry->d_name, 0);
    }
    closedir(entries);
}

}  // namespace platform
