/*
 * Builds the path of a status picture from the program's folder and an icon index, and recognises
 * such a path wherever it is installed, by its folder suffix and a two-digit name below
 * kStatusIconCount.
 */
#include "StatusPictures.h"

#include <filesystem>
#include <string_view>

#include "StatusIconIndex.h"

namespace fennquill {
namespace {

constexpr std::string_view kPictureFolder = "share/icons/hicolor/scalable/apps/";
constexpr std::string_view kNameStart = "fennquill-status-";
constexpr std::string_view kNameEnd = ".svg";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "fennquill-status-NN.svg" with NN a status icon index.
bool IsPictureName(std::string_view name) {
    // The length test leaves exactly two characters between prefix and suffix:
    // "fennquill-status-07.svg" is 17 + 2 + 4 = 23 characters.
    if (name.size() != kNameStart.size() + 2 + kNameEnd.size() || !name.starts_with(kNameStart) ||
        !name.ends_with(kNameEnd))
        return false;
    const char tens = name[kNameStart.size()], ones = name[kNameStart.size() + 1];
    return IsDigit(tens) && IsDigit(ones) && (tens - '0') * 10 + (ones - '0') < kStatusIconCount;
}

}  // namespace

std::string StatusPictureFile(const std::string& programDirectory, int index) {
    const std::string number = std::to_string(index);
    // A single digit is padded, so index 7 gives "fennquill-status-07.svg" and index 12 gives
    // "...-12.svg".
    const std::string path = programDirectory + "../" + std::string(kPictureFolder) + std::string(kNameStart) +
                             (number.size() < 2 ? "0" : "") + number + std::string(kNameEnd);
    // The name the file managers show and keep: /usr/local/share/..., not /usr/local/bin/../share/...
    return std::filesystem::path(path).lexically_normal().generic_string();
}

bool IsStatusPictureFile(const std::string& path) {
    // Without a slash, rfind gives npos, and npos + 1 wraps to 0.
    const std::size_t nameStart = path.rfind('/') + 1;  // 0 when there is no folder
    const std::string_view folder = std::string_view(path).substr(0, nameStart);
    // The folder must be the suffix itself or end in it right after a slash, so
    // "/usr/share/icons/hicolor/scalable/apps/" passes and "myshare/icons/hicolor/scalable/apps/"
    // does not.
    const bool inPictureFolder =
        folder == kPictureFolder ||
        (folder.ends_with(kPictureFolder) && folder[folder.size() - kPictureFolder.size() - 1] == '/');
    return inPictureFolder && IsPictureName(std::string_view(path).substr(nameStart));
}

}  // namespace fennquill
