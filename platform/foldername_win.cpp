#include "foldername.h"

#include <algorithm>

namespace platform {
namespace {

// UTF-8 characters, counted by the bytes that start one.
std::size_t CharacterCount(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

std::string FolderDisplayName(const std::string& path) {
    if (CharacterCount(path) <= 3) return path;
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace platform
