#pragma once
// The errors of ReadFileBytes, worded alike on every platform: each names
// the file and the cause.
#include <cstddef>
#include <string>

namespace platform {

inline constexpr char kLinkNotFollowed[] = "it is a symbolic link, which is not followed";

// "it is a FIFO, not a regular file" for kind "a FIFO".
std::string NotARegularFile(const std::string& kind);

[[noreturn]] void RefuseToRead(const std::string& path, const std::string& cause);

// Nothing is at the path.
[[noreturn]] void FailAsMissing(const std::string& path, const std::string& cause);

[[noreturn]] void RefuseAsTooLarge(const std::string& path, std::size_t maxSize);

}  // namespace platform
