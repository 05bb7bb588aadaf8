#pragma once
// An exclusive lock between cooperating processes, held on a small lock file
// for the life of the object. The lock goes with the process that holds it,
// however that process ends.
#include <chrono>
#include <cstdint>
#include <string>

#include "fileio.h"

namespace platform {

// The lock was not had in time: another holder kept it.
class FileLockHeld : public FileError {
public:
    using FileError::FileError;
};

class FileLock {
public:
    // Takes the lock on lockFile (made when missing), waiting at most
    // patience for another holder to let go. Raises FileLockHeld when the
    // lock is not had in time, FileError when the lock file cannot be opened.
    FileLock(const std::string& lockFile, std::chrono::milliseconds patience);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    // Raises FileError when the file cannot be opened or made.
    static std::intptr_t OpenLockFile(const std::string& lockFile);
    static void CloseLockFile(std::intptr_t handle) noexcept;
    // One attempt; true when the lock is had.
    bool TryLock();

    std::intptr_t handle_;
};

}  // namespace platform
