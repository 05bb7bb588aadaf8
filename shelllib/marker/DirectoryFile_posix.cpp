/*
 * Writes and removes the status picture in a folder's .directory, the file Dolphin reads.
 * SetDirectoryIcon sets a user's own Icon aside under X-Fennquill-UserIcon before setting Icon.
 * ClearDirectoryIcon puts that Icon back, or deletes ours, and then removes the group and the file
 * once they are empty. Every write goes through the profile functions and RequireChanged, so a
 * refused change raises MarkerError.
 */
#include "DirectoryFile_posix.h"

#include "FolderMarking.h"
#include "StatusPictures.h"
#include "UsersTextFile_posix.h"
#include "fileattributes.h"
#include "inidocument.h"
#include "profile.h"
#include "profile_posix.h"

namespace fennquill {
namespace {

const char kGroup[] = "Desktop Entry";
const char kIconKey[] = "Icon";
const char kUsersIconKey[] = "X-Fennquill-UserIcon";
// KDE ends its lines with LF; a file that already ends them with CR LF keeps it.
constexpr platform::LineEnd kKdeLineEnd = platform::LineEnd::Lf;

// The file as KDE reads it, or an empty document when there is none; what
// is refused raises.
platform::IniDocument LoadedText(const std::string& file) {
    std::optional<std::string> bytes = ReadUsersTextFile(file);
    // When no bytes are read the document is empty, so a folder without a .directory is handled
    // like one with an empty file.
    return platform::IniDocument::FromBytes(bytes.value_or(std::string()), kKdeLineEnd);
}

}  // namespace

std::string DirectoryFileOf(const std::string& folder) { return folder + "/.directory"; }

void SetDirectoryIcon(const std::string& folder, const std::string& picture) {
    const std::string file = DirectoryFileOf(folder);
    platform::IniDocument document = LoadedText(file);
    const std::string icon = document.Value(kGroup, kIconKey).value_or("");
    platform::ProfileEntries keys;
    // An Icon that already names a status picture is not set aside. Marking twice therefore keeps
    // the user's saved icon rather than overwriting it with ours.
    if (!icon.empty() && !IsStatusPicture(icon)) keys.emplace_back(kUsersIconKey, icon);
    keys.emplace_back(kIconKey, picture);
    RequireChanged(platform::WriteProfileValues(file, std::move(document), kGroup, keys, kKdeLineEnd), file);
}

void ClearDirectoryIcon(const std::string& folder) {
    const std::string file = DirectoryFileOf(folder);
    const platform::IniDocument document = LoadedText(file);
    const std::optional<std::string> usersIcon = document.Value(kGroup, kUsersIconKey);
    const bool iconIsOurs = IsStatusPicture(document.Value(kGroup, kIconKey).value_or(""));
    // Icon is the user's own and nothing was set aside, so the file is not touched at all.
    if (!iconIsOurs && !usersIcon) return;
    if (iconIsOurs) {
        // The saved icon goes back into Icon, or Icon is deleted when nothing was saved. An Icon
        // that is the user's own stays even when a saved one exists; only the saved key goes.
        RequireChanged(usersIcon ? platform::WriteProfileValue(file, kGroup, kIconKey, *usersIcon, kKdeLineEnd)
                                 : platform::DeleteProfileKey(file, kGroup, kIconKey),
                       file);
    }
    if (usersIcon) RequireChanged(platform::DeleteProfileKey(file, kGroup, kUsersIconKey), file);
    // The file is read again because the writes above changed it. The group goes only when no key
    // at all is left in it.
    if (LoadedText(file).SectionIsEmpty(kGroup)) RequireChanged(platform::DeleteProfileSection(file, kGroup), file);
    if (platform::ProfileIsBlank(file)) platform::DeleteFileAt(file);
}

}  // namespace fennquill
