/*
 * Chooses how a status picture file is named to the file managers. The file's icon-theme name is
 * used when it lies below an icons folder of a data folder that GLib lists. Otherwise the full
 * path is used.
 */
#include "DesktopPicture_posix.h"

#include <glib.h>

#include <filesystem>
#include <system_error>

namespace fennquill {
namespace {

namespace fs = std::filesystem;

bool SameFolder(const fs::path& one, const fs::path& other) {
    // An error, such as a path that does not exist, counts as not the same folder.
    std::error_code unknown;
    return fs::equivalent(one, other, unknown);
}

// The data folder holding the file's theme: what lies above icons/hicolor/.
fs::path DataFolderOf(const fs::path& pictureFile) {
    fs::path folder = pictureFile.parent_path();
    // Walks up to the nearest folder named icons. For /usr/share/icons/hicolor/48x48/apps/p.png
    // this gives /usr/share. Without such a folder the walk stops at the root and returns empty.
    while (!folder.empty() && folder.filename() != "icons") {
        if (folder == folder.parent_path()) return {};
        folder = folder.parent_path();
    }
    return folder.parent_path();
}

bool IsSearchedForIcons(const fs::path& dataFolder) {
    if (dataFolder.empty()) return false;
    if (SameFolder(dataFolder, g_get_user_data_dir())) return true;
    for (const gchar* const* system = g_get_system_data_dirs(); *system != nullptr; ++system)
        if (SameFolder(dataFolder, *system)) return true;
    return false;
}

}  // namespace

std::string DesktopPictureFor(const std::string& pictureFile) {
    const fs::path file(pictureFile);
    if (!IsSearchedForIcons(DataFolderOf(file))) return pictureFile;
    // The stem drops the folders and the extension: .../apps/p.png gives p.
    return file.stem().string();
}

}  // namespace fennquill
