#pragma once
// The name a folder chosen with Add Folder is shown with.
#include <string>

namespace platform {

// Linux: the last path component, separators at the end ignored; the root
// "/" is shown whole. Windows: what follows the last separator (\ or /, as
// the folder dialog may give either) when the path is longer than three
// characters; a shorter path, a drive root such as C:\ or C:/, is shown
// whole.
std::string FolderDisplayName(const std::string& path);

}  // namespace platform
