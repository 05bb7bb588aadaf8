#pragma once
// How a marked folder names its status picture to the file managers.
#include <string>

namespace fennquill {

// The picture's name in the icon theme (StatusPictures.h), where pictureFile
// lies in the hicolor theme of a data folder the desktop looks for icons in
// ($XDG_DATA_HOME and $XDG_DATA_DIRS, as GLib gives them): there a file
// manager falls back to the plain folder once the pictures are gone. Else (a
// build tree, an installation elsewhere) the file itself, which only a file
// there can name.
std::string DesktopPictureFor(const std::string& pictureFile);

}  // namespace fennquill
