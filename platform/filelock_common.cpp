/*
 * Waits for the lock by making one attempt at a time with growing pauses between them, while the
 * platform files open the lock file, try it and close it. With zero patience exactly one attempt
 * is made.
 */
#include <algorithm>
#include <thread>

#include "fileio.h"
#include "filelock.h"

namespace platform {
namespace {

const std::string kHeld = "another program holds it";

}  // namespace

// Retries a little apart until the patience is spent.
FileLock::FileLock(const std::string& lockFile, std::chrono::milliseconds patience) : handle_(OpenLockFile(lockFile)) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    auto pause = std::chrono::milliseconds(2);
    while (!TryLock()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            // A constructor that throws gets no destructor call, so the handle is closed here.
            CloseLockFile(handle_);
            throw FileLockHeld("Unable to lock \"" + lockFile + "\": " + kHeld, kHeld);
        }
        std::this_thread::sleep_for(pause);
        // Pauses run 2, 4, 8, 16 and 32 ms, then 50 ms each.
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
}

FileLock::~FileLock() { CloseLockFile(handle_); }

}  // namespace platform
