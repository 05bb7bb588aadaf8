#pragma once
// A text file of the Linux desktop's programs in the user's folder
// (.directory, .hidden), read as desktop.ini is read (profile.h): never
// through a link, only a regular file of at most kProfileFileLimit bytes, and
// only UTF-8 text without NUL characters.
#include <optional>
#include <string>

namespace fennquill {

// The file's bytes; nothing when there is no file. A file refused raises
// MarkerError "Unable to write to <file>: <cause>", as it is then left as it is.
std::optional<std::string> ReadUsersTextFile(const std::string& file);

}  // namespace fennquill
