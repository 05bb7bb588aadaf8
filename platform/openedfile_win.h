#pragma once
// A file in a user's folder, checked on Windows on a handle that opened it
// without following a link: what the handle reads is what was checked.
#include <windows.h>

#include <string>

#include "fileio.h"

namespace platform::win {

// Raises FileMissingError when nothing is at the path, FileError naming the
// path and the cause otherwise.
[[noreturn]] void FailToOpen(const std::string& path, DWORD error);

// True for a symbolic link, junction or mount point: a reparse point that
// stands for another name. A cloud file's placeholder is a reparse point
// too, but stands for itself.
bool StandsForAnotherName(DWORD attributes, DWORD reparseTag);

// The same for an opened file.
bool StandsForAnotherName(HANDLE file);

// Refuses, raising FileError naming the path and the cause: a symbolic
// link, junction or mount point (a reparse point that stands for another
// name) when links are not followed; a folder, a pipe or a device; a file
// larger than rules.maxSize. Other reparse points (a cloud file's
// placeholder) are files like any other.
void CheckOpenedFile(const std::string& path, HANDLE file, const ReadRules& rules);

// Opens what is at path for its attributes only, without following a link,
// and checks it as CheckOpenedFile does. The system's profile functions open
// the file again by its name, so the check holds only until then: a handle
// that reads no data takes no part in sharing and cannot keep a link from
// taking the file's place in between. Raises as FailToOpen and
// CheckOpenedFile do.
void CheckFileAt(const std::string& path, const ReadRules& rules);

}  // namespace platform::win
