/*
 * Shows and removes a marked folder's status picture in the forms the Linux file managers read:
 * the .hidden entry for desktop.ini, Dolphin's .directory, and the GIO metadata. Each form is
 * tried through Failures, which gathers MarkerError causes so that one failing form does not stop
 * the others. The folder's times are touched last so the file managers draw it again.
 * ShowStatusPicture handles one folder at once. StatusPicturePass sends the metadata changes of
 * many folders through a MetadataPass and touches each folder only in Finish.
 */
#include "DesktopForms.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <utility>

#include "DesktopPicture_posix.h"
#include "DirectoryFile_posix.h"
#include "FolderMarking.h"
#include "FolderMetadata_posix.h"
#include "HiddenFile_posix.h"
#include "fileattributes.h"

namespace fennquill {
namespace {

// The failures of the forms, each tried on its own, raised together.
class Failures {
public:
    // Only MarkerError is caught. Any other exception leaves Try, and the forms after it are not
    // tried.
    template <class Work>
    void Try(Work work) {
        try {
            work();
        } catch (const MarkerError& error) {
            Add(error.Causes());
        }
    }
    void Add(const std::vector<std::string>& causes) { causes_.insert(causes_.end(), causes.begin(), causes.end()); }
    void RaiseAny() const {
        // All gathered causes go into one MarkerError, one line each.
        if (!causes_.empty()) throw MarkerError(causes_);
    }
    // Rvalue-qualified: on a Failures that is moved from, as in Finish, it hands over the causes
    // without copying them.
    std::vector<std::string> Causes() && { return std::move(causes_); }

private:
    std::vector<std::string> causes_;
};

// The picture is part of the installation, which may hold links.
bool IsRegularFile(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link in the installation that names a regular file counts as one.
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Both times to now, which write permission allows: the file managers'
// watches on the parent folder then see the folder change.
void TouchFolder(const std::string& folder) { utimensat(AT_FDCWD, folder.c_str(), nullptr, 0); }

// Used when no picture is shown and when unmarking. The .directory icon and the metadata picture
// are each cleared on their own.
void RemoveForms(const std::string& folder, Failures& failures) {
    failures.Try([&] { ClearDirectoryIcon(folder); });
    failures.Try([&] { ClearMetadataPicture(folder); });
}

}  // namespace

void ShowStatusPicture(const std::string& folder, const std::string& picture) {
    Failures failures;
    failures.Try([&] { HideMarkerFile(folder); });
    // A missing or non-regular picture is never named. Forms left from an earlier marking are
    // removed instead, and desktop.ini is still hidden above.
    if (IsRegularFile(picture)) {
        const std::string shown = DesktopPictureFor(picture);
        failures.Try([&] { SetDirectoryIcon(folder, shown); });
        failures.Try([&] { SetMetadataPicture(folder, shown); });
    } else {
        RemoveForms(folder, failures);
    }
    // Touched even when forms failed, so what did change is drawn again. It happens before any
    // raise.
    TouchFolder(folder);
    failures.RaiseAny();
}

// shown and name are decided once for the whole pass. paths and failures grow together, one entry
// per Show, so index i names the same folder in both.
struct StatusPicturePass::Folders {
    explicit Folders(const std::string& picture)
        : shown(IsRegularFile(picture)), name(shown ? DesktopPictureFor(picture) : std::string()) {}

    const bool shown;
    const std::string name;
    std::vector<std::string> paths;
    std::vector<Failures> failures;
    MetadataPass metadata;
};

StatusPicturePass::StatusPicturePass(const std::string& picture) : folders_(std::make_unique<Folders>(picture)) {}

StatusPicturePass::~StatusPicturePass() = default;

void StatusPicturePass::Show(const std::string& folder) {
    Folders& folders = *folders_;
    folders.paths.push_back(folder);
    // The reference is used only within this Show; a later emplace_back may move the vector's
    // elements.
    Failures& failures = folders.failures.emplace_back();
    failures.Try([&] { HideMarkerFile(folder); });
    if (folders.shown) {
        failures.Try([&] { SetDirectoryIcon(folder, folders.name); });
        // The metadata change goes to the store without waiting; its outcome arrives only in
        // Finish.
        folders.metadata.ShowPicture(folder, folders.name);
    } else {
        failures.Try([&] { ClearDirectoryIcon(folder); });
        folders.metadata.RemovePicture(folder);
    }
}

std::vector<std::vector<std::string>> StatusPicturePass::Finish() {
    Folders& folders = *folders_;
    // answers[i] is read for paths[i], so Answers must give one entry per Show, in the order of
    // the calls.
    const std::vector<std::vector<std::string>> answers = folders.metadata.Answers();
    std::vector<std::vector<std::string>> causes;
    for (std::size_t i = 0; i < folders.paths.size(); ++i) {
        // Each folder is touched only here, after every metadata answer, so the redraw sees the
        // new metadata.
        TouchFolder(folders.paths[i]);
        folders.failures[i].Add(answers[i]);
        causes.push_back(std::move(folders.failures[i]).Causes());
    }
    return causes;
}

void RemoveStatusPicture(const std::string& folder) {
    // A folder that is not there is passed over: nothing is touched and nothing is raised.
    if (!platform::IsExistingDirectory(folder)) return;
    Failures failures;
    // desktop.ini is unhidden first. If that fails, the pictures are still removed.
    failures.Try([&] { UnhideMarkerFile(folder); });
    RemoveForms(folder, failures);
    TouchFolder(folder);
    failures.RaiseAny();
}

}  // namespace fennquill
