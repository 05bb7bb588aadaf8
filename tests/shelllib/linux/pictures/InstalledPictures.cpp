/*
 * Deletes each regular file whose name begins with "fennquill-status-" anywhere under
 * prefix/share/icons, leaving the theme folders in place.
 */
#include "InstalledPictures.h"

#include <set>

namespace fennquill::test {

void RemovePictures(const std::filesystem::path& prefix) {
    std::set<std::filesystem::path> pictures;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(prefix / "share" / "icons"))
        if (entry.is_regular_file() && entry.path().filename().string().starts_with("fennquill-status-"))
            pictures.insert(entry.path());
    // The paths are gathered first, so nothing is removed while the iterator still walks the tree.
    for (const std::filesystem::path& picture : pictures) std::filesystem::remove(picture);
}

}  // namespace fennquill::test
