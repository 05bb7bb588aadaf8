#pragma once
// Dolphin's picture of a folder: the key Icon of the group [Desktop Entry]
// in the folder's .directory, which KDE reads as UTF-8 text.
//
// A .directory lies in the user's folder like desktop.ini and is read and
// changed the same way (profile.h): never through a link, only a regular
// file of at most kProfileFileLimit bytes, not when read-only, every other
// line kept as it was. A line added ends with LF, as KDE ends its lines,
// unless the file's own lines end with CR LF. A file that is not UTF-8 text
// is not KDE's (or is damaged) and is left alone as well. Whatever is refused raises MarkerError
// "Unable to write to <.directory>: <cause>" and stays as it was.
#include <string>

namespace fennquill {

std::string DirectoryFileOf(const std::string& folder);

// Icon=picture (a name of the icon theme, or a file) in [Desktop Entry], the
// file and the group made when missing.
// An Icon of the user's own is kept aside in the same group, as
// X-Fennquill-UserIcon.
void SetDirectoryIcon(const std::string& folder, const std::string& picture);

// Gives Icon back to the user's own, or removes it, only when it names a
// status picture (StatusPictures.h); then the group goes when nothing else is
// in it, and the file when it holds nothing.
void ClearDirectoryIcon(const std::string& folder);

}  // namespace fennquill
