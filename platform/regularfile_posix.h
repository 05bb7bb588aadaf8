#pragma once
// Opening a file to read it, as every reader here does: the open never waits
// (a FIFO or a device would make it), and only a regular file is read,
// checked on the opened file itself. The errors are those of ReadFileBytes.
#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <utility>

#include "fileio.h"
#include "links.h"

namespace platform::posix {

// A file descriptor, closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    ~Descriptor();
    int Fd() const { return fd_; }

private:
    int fd_;
};

// The opened regular file at path, and what fstat says of it.
Descriptor OpenRegularFile(const std::string& path, Links links, struct stat& info);

// The whole contents, from the start, of a file expected to hold expected
// bytes; a file larger than maxSize, or one that grows past it while it is
// read, is refused: no more than maxSize + 1 bytes are read.
FileBytes ReadWholeFile(const Descriptor& file, const std::string& path, std::size_t expected, std::size_t maxSize,
                        const ReadProgress& progress = {});

}  // namespace platform::posix
