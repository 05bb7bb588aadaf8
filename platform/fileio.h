#pragma once
// Reading a whole file, and replacing one so that readers see the old
// contents or the new, never half.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "links.h"

namespace platform {

class FileError : public std::runtime_error {
public:
    // message names the file and the cause; cause is the cause alone.
    FileError(const std::string& message, std::string cause)
        : std::runtime_error(message), cause_(std::move(cause)) {}
    const std::string& Cause() const { return cause_; }

private:
    std::string cause_;
};

// Nothing is at the path: the file, or a folder on the way to it, is missing.
class FileMissingError : public FileError {
public:
    using FileError::FileError;
};

inline constexpr std::size_t kNoSizeLimit = std::numeric_limits<std::size_t>::max() - 1;

// What ReadFileBytes accepts. Whatever the rules, only a regular file is
// read, and it is opened so that nothing can make the open or the read wait:
// a FIFO, a device or a folder is refused, checked on the opened file itself.
struct ReadRules {
    Links links;
    // A larger file is refused, also one that grows past it while it is
    // read: no more than maxSize + 1 bytes are ever read.
    std::size_t maxSize;
};

// A file's bytes in memory that is not cleared before the file fills it:
// data holds the file from the place start on (0 unless the reading was
// told that the bytes before were consumed), size bytes of it.
struct FileBytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    std::size_t start = 0;
    std::string_view View() const { return {data.get(), size}; }
    // How far the file was read: the place in it after the last byte held.
    std::size_t End() const { return start + size; }

    // Room for at least one more byte after size: the expected size and one
    // byte at first, then twice as much each time it is full (a file that
    // grows while it is read, or one without a size), but never room for
    // more than most bytes of the file in all (most > End()). The bytes
    // consumed are dropped first. Returns how much room.
    std::size_t MakeRoom(std::size_t expected, std::size_t most);

    // The bytes before end (a place in the file) are not needed any more:
    // the memory they take may go back to the system, after which they read
    // as anything. Where the platform cannot give part of a block back,
    // nothing happens. Only what was not given back before is handed to the
    // system.
    void Release(std::size_t end);

    // The bytes before end (a place in the file) are not needed any more,
    // and their memory may take later bytes of the file: the next MakeRoom
    // moves the bytes from end on to the front of data, start then telling
    // where they are in the file. A file told a step at a time is so read
    // in memory of a few steps, which it fills again and again, rather than
    // in fresh memory as large as the file.
    void Consume(std::size_t end);

private:
    void DropConsumed();

    std::size_t capacity_ = 0;
    std::size_t released_ = 0;  // bytes from the front of data given back
    std::size_t consumed_ = 0;  // the place in the file before which the bytes are not needed
};

// How much is read between two reports of progress.
inline constexpr std::size_t kProgressStep = std::size_t{4} << 20;

// Told, while a large file is read, the bytes read so far: their address may
// change from one call to the next, and the callee may give back (Release)
// or hand over for reuse (Consume) those it no longer needs, which the
// following calls then no longer hold.
using ReadProgress = std::function<void(FileBytes& soFar)>;

// The whole contents of a regular file. Raises FileMissingError when nothing
// is there, and FileError naming the file and the cause when it cannot be
// read or the rules refuse what is there. With progress, the file is read a
// few megabytes at a time, progress told after each.
FileBytes ReadFileBytes(const std::string& path, const ReadRules& rules, const ReadProgress& progress = {});

// What a replaced file must survive. The plan must survive a power cut:
// Flushed waits until it is on the disk. Files that can be made again from
// the plan (a folder's markers) need only be replaced whole and are not
// waited on: NotFlushed leaves the file system's own care for a file
// replaced by a rename (old or new contents after a power cut; on ext4 the
// rename starts writing the new contents at once, which the next
// replacement of the file then waits for). Disposable is for a file whose
// whole contents the writer can make again: it is swapped in without that
// care, and after a power cut may hold neither the old nor the new
// contents.
enum class Durability { Flushed, NotFlushed, Disposable };

// Writes to a temporary file in the target's folder; Commit flushes it to
// disk (unless durability says not to) and renames it over the target. Until Commit succeeds the target is
// untouched, and a writer destroyed without Commit removes its temporary
// file. The new file keeps the permissions (and, where the platform has
// them, the user's extended attributes) of the regular file it replaces.
// A symbolic link as target is followed when links is Follow: the file it
// names is replaced. Otherwise the link itself is replaced and the file it
// names is neither read nor touched.
// Every failure raises FileError naming the target and the cause.
class AtomicFileWriter {
public:
    static constexpr std::size_t kWriteBufferSize = 256 * 1024;

    AtomicFileWriter(const std::string& path, Links links, Durability durability = Durability::Flushed);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    void Write(const void* data, std::size_t size);
    void Commit();

private:
    void Flush();
    void Discard() noexcept;
    [[noreturn]] void Fail(const std::string& what, int error);

    std::string target_;
    std::string temporary_;
    Durability durability_;
    std::intptr_t handle_ = -1;
    std::vector<char> buffer_;
    bool committed_ = false;
};

// Removes the temporary files that AtomicFileWriters of path left behind
// when they were interrupted (a crash, a kill, a power cut). Only while no
// writer of path can be at work: under a lock that every writer of it takes.
// Nothing else is touched: only regular files of ours with the writers'
// names, in the folder where they write.
void RemoveStaleTemporaries(const std::string& path);

}  // namespace platform
