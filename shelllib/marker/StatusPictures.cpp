#include "StatusPictures.h"

#include <filesystem>
#include <string_view>

#include "StatusIconIndex.h"
#include "utf8path.h"

namespace fennquill {
namespace {

constexpr std::string_view kPictureFolder = "share/icons/hicolor/scalable/places/";
constexpr std::string_view kNameStart = "fennquill-status-";
// Where earlier versions installed the pictures, and what they named them.
constexpr std::string_view kEarlierPictureFolder = "share/icons/hicolor/scalable/apps/";
constexpr std::string_view kEarlierFolderName = "folder-fennquill-status-";
constexpr std::string_view kFileEnd = ".svg";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// start + NN + end, with NN a status icon index.
bool IsIndexedName(std::string_view name, std::string_view start, std::string_view end) {
    if (name.size() != start.size() + 2 + end.size() || !name.starts_with(start) || !name.ends_with(end)) return false;
    const char tens = name[start.size()], ones = name[start.size() + 1];
    return IsDigit(tens) && IsDigit(ones) && (tens - '0') * 10 + (ones - '0') < kStatusIconCount;
}

// The folder part of path is pictureFolder, or ends with "/" + pictureFolder.
bool LiesIn(std::string_view folder, std::string_view pictureFolder) {
    return folder == pictureFolder ||
           (folder.ends_with(pictureFolder) && folder[folder.size() - pictureFolder.size() - 1] == '/');
}

bool IsPictureFile(std::string_view path) {
    const std::size_t nameStart = path.rfind('/') + 1;  // 0 when there is no folder
    const std::string_view folder = path.substr(0, nameStart), name = path.substr(nameStart);
    return (LiesIn(folder, kPictureFolder) &&
            (IsIndexedName(name, kNameStart, kFileEnd) || IsIndexedName(name, kEarlierFolderName, kFileEnd))) ||
           (LiesIn(folder, kEarlierPictureFolder) && IsIndexedName(name, kNameStart, kFileEnd));
}

}  // namespace

std::string StatusPictureName(int index) {
    const std::string number = std::to_string(index);
    return std::string(kNameStart) + (number.size() < 2 ? "0" : "") + number;
}

std::string StatusPictureFile(const std::string& programDirectory, int index) {
    const std::string path = programDirectory + "../" + std::string(kPictureFolder) + StatusPictureName(index) +
                             std::string(kFileEnd);
    // The name the file managers show and keep: /usr/local/share/..., not /usr/local/bin/../share/...
    const std::u8string normal = platform::PathFromUtf8(path).lexically_normal().generic_u8string();
    return std::string(normal.begin(), normal.end());
}

bool IsStatusPicture(const std::string& text) {
    return IsIndexedName(text, kNameStart, "") || IsIndexedName(text, kEarlierFolderName, "") || IsPictureFile(text);
}

}  // namespace fennquill
