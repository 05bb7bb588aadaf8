/*
 * Reads a user's desktop text file without following links and within the profile size limit; a
 * missing file gives nothing, and any other read failure or non-UTF-8 content goes to
 * FailToChange.
 */
#include "UsersTextFile_posix.h"

#include "FolderMarking.h"
#include "fileio.h"
#include "profile.h"
#include "utf8.h"

namespace fennquill {

std::optional<std::string> ReadUsersTextFile(const std::string& file) {
    constexpr platform::ReadRules kReading{platform::Links::NotFollowed, platform::kProfileFileLimit};
    std::string bytes;
    try {
        bytes = std::string(platform::ReadFileBytes(file, kReading).View());
    } catch (const platform::FileMissingError&) {
        return std::nullopt;
    } catch (const platform::FileError& error) {
        FailToChange(file, error.Cause());
    }
    if (!platform::IsUtf8Text(bytes)) FailToChange(file, "it is not UTF-8 text");
    return bytes;
}

}  // namespace fennquill
