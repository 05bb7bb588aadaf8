#include "fileio.h"

#include <algorithm>
#include <cstring>

#include "readrefusal.h"

namespace platform {

std::size_t FileBytes::MakeRoom(std::size_t expected, std::size_t most) {
    if (consumed_ > start) DropConsumed();
    if (!data || size == capacity_) {
        // One byte more than expected, so that the read that finds the end
        // has room and does not double the buffer.
        const std::size_t wanted = data ? std::max<std::size_t>(64 * 1024, capacity_ * 2) : expected + 1;
        capacity_ = std::min(wanted, most - start);
        auto larger = std::make_unique_for_overwrite<char[]>(capacity_);
        if (data) std::copy_n(data.get(), size, larger.get());
        data = std::move(larger);
        released_ = 0;
    }
    return capacity_ - size;
}

void FileBytes::Consume(std::size_t end) { consumed_ = std::max(consumed_, std::min(end, End())); }

// The front of data, given back or not, takes the bytes kept: it is memory
// the reading already touched.
void FileBytes::DropConsumed() {
    const std::size_t dropped = consumed_ - start;
    std::memmove(data.get(), data.get() + dropped, size - dropped);
    size -= dropped;
    start = consumed_;
    released_ = 0;
}

std::string NotARegularFile(const std::string& kind) { return "it is " + kind + ", not a regular file"; }

void RefuseToRead(const std::string& path, const std::string& cause) {
    throw FileError("Unable to read \"" + path + "\": " + cause, cause);
}

void FailAsMissing(const std::string& path, const std::string& cause) {
    throw FileMissingError("Unable to read \"" + path + "\": " + cause, cause);
}

void RefuseAsTooLarge(const std::string& path, std::size_t maxSize) {
    RefuseToRead(path, "it is larger than " + std::to_string(maxSize) + " bytes");
}

AtomicFileWriter::~AtomicFileWriter() {
    if (!committed_) Discard();
}

void AtomicFileWriter::Write(const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    if (buffer_.size() + size > kWriteBufferSize) Flush();
    if (size >= kWriteBufferSize) {
        buffer_.assign(bytes, bytes + size);
        Flush();
        return;
    }
    buffer_.insert(buffer_.end(), bytes, bytes + size);
}

}  // namespace platform
