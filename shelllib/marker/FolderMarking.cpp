/*
 * Writes and removes a folder's desktop.ini marker and ties it to the desktop forms. MarkFolder
 * writes the marker, then shows the status picture of the same index. MarkFolders does this for
 * many folders, collecting each folder's causes instead of raising, with the pictures shown in one
 * StatusPicturePass. UnmarkFolder removes the marker keys before the desktop forms. RequireChanged
 * and FailToChange turn a failed profile change into MarkerError, whose causes join into one
 * message, one line each.
 */
#include "FolderMarking.h"

#include <utility>

#include "DesktopForms.h"
#include "StatusIconIndex.h"
#include "StatusPictures.h"
#include "fileattributes.h"
#include "folders.h"

namespace fennquill {
namespace {

std::string Lines(const std::vector<std::string>& causes) {
    std::string lines;
    // Joined with newlines and no trailing one: {"a","b"} gives "a\nb", and no causes give "".
    for (const std::string& cause : causes) lines += (lines.empty() ? "" : "\n") + cause;
    return lines;
}

const char* const kMarkerKeys[] = {kIconFileKey, kIconIndexKey, kTaskIdKey};

void RemoveMarkerFile(const std::string& folder) {
    const std::string ini = MarkerFileOf(folder);
    // Each key is deleted on its own, in kMarkerKeys' order. The first refused deletion raises,
    // and the keys after it stay.
    for (const char* key : kMarkerKeys) RequireChanged(platform::DeleteProfileKey(ini, kMarkerSection, key), ini);
    // The section goes only when no keys of the user's own are left in it.
    if (platform::ProfileKeyNames(ini, kMarkerSection).empty())
        RequireChanged(platform::DeleteProfileSection(ini, kMarkerSection), ini);
    // Any other section or key keeps both the file and the folder's attributes.
    if (!platform::ProfileIsBlank(ini)) return;
    // A read-only file would not go.
    platform::SetFileAttributesOf(ini, platform::kAttributeNormal, platform::Links::NotFollowed);
    platform::DeleteFileAt(ini);
    platform::SetFileAttributesOf(folder, platform::kAttributeNormal);
}

// The folder was chosen by the user and may be a link to a folder; what is
// inside it is not followed through a link. False when it is no existing
// folder, which is left alone.
bool WriteMarkerFile(const std::string& folder, const std::string& taskId, const std::string& programDirectory,
                     int index) {
    if (!platform::IsExistingDirectory(folder)) return false;
    const std::string ini = MarkerFileOf(folder);
    // No separator is added between programDirectory and kIconLibraryName. IconIndex is the index
    // written in decimal.
    const platform::ProfileEntries keys = {
        {kIconFileKey, programDirectory + kIconLibraryName}, {kIconIndexKey, std::to_string(index)}, {kTaskIdKey, taskId}};
    RequireChanged(platform::WriteProfileValues(ini, kMarkerSection, keys), ini);
    // desktop.ini gets SYSTEM without following a link that stands in its place.
    platform::SetFileAttributesOf(ini, platform::kAttributeSystem, platform::Links::NotFollowed);
    platform::SetFileAttributesOf(folder, platform::kAttributeSystem);
    return true;
}

}  // namespace

MarkerError::MarkerError(std::vector<std::string> causes)
    : std::runtime_error(Lines(causes)), causes_(std::move(causes)) {}

void RequireChanged(const platform::ProfileResult& result, const std::string& file) {
    // A ProfileResult that tests false raises; one that tests true does nothing.
    if (!result) FailToChange(file, result.Cause());
}

void FailToChange(const std::string& file, const std::string& cause) {
    throw MarkerError("Unable to write to " + file + (cause.empty() ? "" : ": " + cause));
}

void MarkFolder(const std::string& folder, const std::string& taskId, const std::string& programDirectory,
                int priority, int progress) {
    const int index = MarkerIconIndex(priority, progress);
    // Nothing is shown for a folder that does not exist. A write that fails raises before
    // ShowStatusPicture is reached.
    if (WriteMarkerFile(folder, taskId, programDirectory, index))
        ShowStatusPicture(folder, StatusPictureFile(programDirectory, index));
}

std::vector<std::vector<std::string>> MarkFolders(const std::vector<std::string>& folders, const std::string& taskId,
                                                  const std::string& programDirectory, int priority, int progress) {
    const int index = MarkerIconIndex(priority, progress);
    // One list of causes per folder given. It stays empty when nothing failed or the folder was
    // skipped.
    std::vector<std::vector<std::string>> causes(folders.size());
    StatusPicturePass pictures(StatusPictureFile(programDirectory, index));
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        try {
            // A folder that does not exist is skipped and gets no causes.
            if (!WriteMarkerFile(folders[i], taskId, programDirectory, index)) continue;
        } catch (const MarkerError& error) {
            causes[i] = error.Causes();
            continue;
        } catch (const std::exception& error) {
            // Any other standard exception from writing becomes a single cause, its what() text,
            // and the loop goes on.
            causes[i] = {error.what()};
            continue;
        }
        // Only folders whose marker was written are shown. shown records their indexes so that
        // Finish's results can be mapped back.
        pictures.Show(folders[i]);
        shown.push_back(i);
    }
    std::vector<std::vector<std::string>> forms = pictures.Finish();
    // Finish gives one list per Show, in order, so forms[k] belongs to folders[shown[k]].
    for (std::size_t k = 0; k < shown.size(); ++k) causes[shown[k]] = std::move(forms[k]);
    return causes;
}

void UnmarkFolder(const std::string& folder) {
    // The marker goes first. If removing it raises, RemoveStatusPicture is not called and the
    // desktop still shows the picture.
    RemoveMarkerFile(folder);
    RemoveStatusPicture(folder);
}

}  // namespace fennquill
