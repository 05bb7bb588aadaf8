// What GNOME Files, Nemo and Thunar draw of a marked folder's emblem,
// through GTK's own icon theme, looked up as GNOME Files looks emblems up
// ("emblem-NAME", then NAME): the status picture while it is installed where
// the desktop looks for icons, nothing once it is gone (the program
// removed), which leaves the folder plain.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "InstalledPictures.h"
#include "PictureInstallation.h"
#include "StatusPictures.h"

namespace fennquill {
namespace {

using namespace fennquill::test;

// A file manager's icon theme, read afresh: the user's data folder and the system's.
bool ThemeHasEmblem(const std::filesystem::path& userIcons, const std::string& emblem) {
    GtkIconTheme* theme = gtk_icon_theme_new();
    const gchar* path[] = {userIcons.c_str(), "/usr/share/icons"};
    gtk_icon_theme_set_search_path(theme, path, 2);
    gtk_icon_theme_set_custom_theme(theme, "Adwaita");
    const std::string prefixed = "emblem-" + emblem;
    const char* names[] = {prefixed.c_str(), emblem.c_str(), nullptr};
    GIcon* icon = g_themed_icon_new_from_names(const_cast<char**>(names), -1);
    GtkIconInfo* found = gtk_icon_theme_lookup_by_gicon(theme, icon, 48, GTK_ICON_LOOKUP_FORCE_SIZE);
    const bool has = found != nullptr;
    if (found != nullptr) g_object_unref(found);
    g_object_unref(icon);
    g_object_unref(theme);
    return has;
}

TEST(EmblemAfterRemoval, IsFoundWhileInstalledAndLeftOutAfter) {
    const std::filesystem::path prefix = std::filesystem::path(std::getenv("XDG_DATA_HOME")).parent_path();
    ProgramFolderWithPictures(prefix);
    const std::filesystem::path icons = prefix / "share" / "icons";
    for (int index : {0, 27, 54}) EXPECT_TRUE(ThemeHasEmblem(icons, StatusPictureName(index))) << index;
    RemovePictures(prefix);
    for (int index : {0, 27, 54}) EXPECT_FALSE(ThemeHasEmblem(icons, StatusPictureName(index))) << index;
}

}  // namespace
}  // namespace fennquill
