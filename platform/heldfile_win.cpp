#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "heldfile.h"
#include "readrefusal.h"
#include "widetext_win.h"

namespace platform {
namespace {

struct Identity {
    DWORD volume = 0;
    std::uint64_t index = 0;
    std::uint64_t size = 0;
    std::uint64_t modified = 0;
    bool operator==(const Identity&) const = default;
};

std::uint64_t Join(DWORD high, DWORD low) { return (static_cast<std::uint64_t>(high) << 32) | low; }

// Others may go on reading, writing, renaming or deleting the file.
HANDLE OpenShared(const std::string& path, DWORD access) {
    return CreateFileW(win::WideFromUtf8(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The identity of what path names now; nothing when nothing is there.
bool IdentityAt(const std::string& path, Identity& identity) {
    const HANDLE file = OpenShared(path, FILE_READ_ATTRIBUTES);
    if (file == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(file, &info) != FALSE;
    CloseHandle(file);
    if (known)
        identity = {info.dwVolumeSerialNumber, Join(info.nFileIndexHigh, info.nFileIndexLow),
                    Join(info.nFileSizeHigh, info.nFileSizeLow),
                    Join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime)};
    return known;
}

}  // namespace

// A file held open cannot be replaced here, which is how saving replaces
// one: the contents are read at once, and the file let go.
struct HeldFile::State {
    Identity opened;
    std::string contents;
};

HeldFile::HeldFile() = default;
HeldFile::HeldFile(HeldFile&& other) noexcept = default;
HeldFile& HeldFile::operator=(HeldFile&& other) noexcept = default;
HeldFile::~HeldFile() = default;

// The contents and the identity must be of one file: another program may
// replace it while it is read.
HeldFile HeldFile::Open(const std::string& path) {
    constexpr int kAttempts = 3;
    auto state = std::make_unique<State>();
    for (int attempt = 1;; ++attempt) {
        if (!IdentityAt(path, state->opened)) RefuseToRead(path, win::SystemErrorText(GetLastError()));
        state->contents = std::string(ReadFileBytes(path, {Links::Follow, kNoSizeLimit}).View());
        Identity after;
        if (IdentityAt(path, after) && after == state->opened) break;
        if (attempt == kAttempts) RefuseToRead(path, "it changes while it is read");
    }
    HeldFile held;
    held.state_ = std::move(state);
    held.path_ = path;
    return held;
}

FileBytes HeldFile::ReadAll(const ReadProgress& progress) const {
    if (!state_) RefuseToRead(path_, "no file is held");
    FileBytes bytes;
    bytes.MakeRoom(state_->contents.size(), state_->contents.size() + 1);
    std::copy(state_->contents.begin(), state_->contents.end(), bytes.data.get());
    bytes.size = state_->contents.size();
    if (progress && bytes.size > 0) progress(bytes);
    return bytes;
}

// The contents are kept: they stay what was read, whatever the file does.
bool HeldFile::IsIntact() const { return state_ != nullptr; }

bool HeldFile::IsStillAt(const std::string& path) const {
    Identity now;
    return state_ && IdentityAt(path, now) && now == state_->opened;
}

}  // namespace platform
