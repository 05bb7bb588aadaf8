#pragma once
// Whether a symbolic link as the last part of a path is followed. A path
// the user chose (the plan file, a folder to mark) may be a link on purpose;
// a file found inside a user's folder is not followed, since anyone who can
// write there may have put a link in its place.

namespace platform {

enum class Links { Follow, NotFollowed };

}  // namespace platform
