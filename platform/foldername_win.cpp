#include "foldername.h"

namespace platform {

std::string FolderDisplayName(const std::string& path) {
    if (path.size() <= 3) return path;
    return path.substr(path.find_last_of('\\') + 1);
}

}  // namespace platform
