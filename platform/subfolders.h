#pragma once
// The folders directly inside a folder, for walks through a user's folders
// that must not be led elsewhere: a symbolic link to a folder (on Windows
// also a junction or mount point) is never listed, so a walk cannot loop or
// leave the tree it was started in.
#include <string>
#include <vector>

#include "links.h"

namespace platform {

// The names of the real folders directly inside folder, in no particular
// order, without "." and "..". With Links::NotFollowed a link at the path
// itself lists nothing. Empty when the folder cannot be listed (missing, no
// folder, no permission); nothing here waits on a FIFO or device.
std::vector<std::string> SubfolderNames(const std::string& folder, Links links);

}  // namespace platform
