#pragma once
// desktop.ini out of sight on Linux, as its attributes keep it on Windows:
// Dolphin, GNOME Files, Nemo and Thunar do not show the names that the
// folder's .hidden lists, one a line.
//
// A .hidden lies in the user's folder like .directory and is read and
// changed by the same rules (UsersTextFile_posix.h): never through a link,
// only a regular file of at most kProfileFileLimit bytes, not when read-only,
// only UTF-8 text without NUL characters, and every line of the user's kept
// byte for byte, its line end included. Whatever is refused raises
// MarkerError "Unable to write to <.hidden>: <cause>" and stays as it was.
#include <string>

namespace fennquill {

std::string HiddenFileOf(const std::string& folder);

// Lists desktop.ini in the folder's .hidden, the file made when missing: the
// line goes first and ends with LF, whatever the user's lines end with. A
// file that lists it already is not changed.
void HideMarkerFile(const std::string& folder);

// Takes every line listing desktop.ini out of .hidden, and the file with it
// when nothing but blank lines is left. A line the user had put there before
// the folder was marked cannot be told from the one marking adds, and goes
// as well: desktop.ini, where the user's own keys keep it, shows again.
void UnhideMarkerFile(const std::string& folder);

}  // namespace fennquill
