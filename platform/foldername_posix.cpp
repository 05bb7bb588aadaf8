/*
 * Drops trailing slashes, then keeps what follows the last slash, so "/a/b//" gives "b", while ""
 * and "///" come back unchanged.
 */
#include "foldername.h"

namespace platform {

std::string FolderDisplayName(const std::string& path) {
    const std::size_t end = path.find_last_not_of('/');
    if (end == std::string::npos) return path;
    const std::size_t slash = path.find_last_of('/', end);
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(start, end - start + 1);
}

}  // namespace platform
