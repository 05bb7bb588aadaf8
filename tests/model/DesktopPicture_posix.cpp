#include "DesktopPicture.h"

#include "profile.h"

namespace fq::test {

// Dolphin reads the picture from the folder's .directory (the metadata store
// that the other file managers read is out of these tests' reach).
std::string DesktopPictureMismatch(const std::string& folder, const std::string& iconIndex) {
    const std::string picture = platform::ReadProfileValue(folder + "/.directory", "Desktop Entry", "Icon", "<none>");
    const std::string wanted = iconIndex == "<none>" ? iconIndex
                                                     : "/fennquill-status-" + std::string(iconIndex.size() < 2 ? "0" : "") +
                                                           iconIndex + ".svg";
    if (picture.ends_with(wanted)) return {};
    return folder + " shows " + picture + " to Dolphin, not " + wanted;
}

}  // namespace fq::test
