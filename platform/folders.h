#pragma once
// Where the program and the user's data live.
#include <string>

namespace platform {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// The user's per-user application-data folder, without a trailing separator.
// Created when it does not exist yet. Throws std::runtime_error with the text
// "SHGetPathFromIDList failed : invalid pidl" when the folder cannot be found.
std::string ApplicationDataFolder();

// The user's private runtime folder, for sockets that only the user may
// reach: $XDG_RUNTIME_DIR when it is an absolute path to a folder (not a
// link) that the user owns and nobody else may enter. Empty when there is
// no such folder.
std::string PrivateRuntimeFolder();

// The folder of the running program's executable, with a trailing separator.
std::string ProgramDirectory();

// The full path of the running program's executable.
std::string ProgramPath();

}  // namespace platform
