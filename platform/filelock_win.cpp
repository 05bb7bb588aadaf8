/*
 * On Windows the lock is a LockFileEx range on the first byte of a lock file that is opened or
 * created, which others may still open, write or delete.
 */
#include <windows.h>

#include "fileio.h"
#include "filelock.h"
#include "widetext_win.h"

namespace platform {

std::intptr_t FileLock::OpenLockFile(const std::string& lockFile) {
    const HANDLE file = CreateFileW(win::WideFromUtf8(lockFile).c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const std::string cause = win::SystemErrorText(GetLastError());
        throw FileError("Unable to lock \"" + lockFile + "\": " + cause, cause);
    }
    return reinterpret_cast<std::intptr_t>(file);
}

void FileLock::CloseLockFile(std::intptr_t handle) noexcept { CloseHandle(reinterpret_cast<HANDLE>(handle)); }

bool FileLock::TryLock() {
    // A zeroed OVERLAPPED starts the range at offset 0, and the lengths 1 and 0 make it one byte
    // long; failing immediately keeps each try from waiting.
    OVERLAPPED whole{};
    return LockFileEx(reinterpret_cast<HANDLE>(handle_), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                      &whole) != FALSE;
}

}  // namespace platform
