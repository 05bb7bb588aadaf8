#include "DesktopPicture.h"

#include "StatusPictures.h"
#include "profile.h"

namespace fq::test {

// Dolphin reads the picture from the folder's .directory, by its name in the
// icon theme or by its file (the metadata store that the other file managers
// read is out of these tests' reach).
std::string DesktopPictureMismatch(const std::string& folder, const std::string& iconIndex) {
    std::string picture = platform::ReadProfileValue(folder + "/.directory", "Desktop Entry", "Icon", "<none>");
    const std::string wanted = iconIndex == "<none>" ? iconIndex : fennquill::StatusPictureName(std::stoi(iconIndex));
    if (picture.ends_with(".svg")) picture.resize(picture.size() - 4);
    if (picture.ends_with(wanted)) return {};
    return folder + " shows " + picture + " to Dolphin, not " + wanted;
}

}  // namespace fq::test
