#include "DesktopForms.h"

#include <fcntl.h>
#include <sys/stat.h>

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
    template <class Work>
    void Try(Work work) {
        try {
            work();
        } catch (const MarkerError& error) {
            causes_.insert(causes_.end(), error.Causes().begin(), error.Causes().end());
        }
    }
    void RaiseAny() const {
        if (!causes_.empty()) throw MarkerError(causes_);
    }

private:
    std::vector<std::string> causes_;
};

// The picture is part of the installation, which may hold links.
bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Both times to now, which write permission allows: the file managers'
// watches on the parent folder then see the folder change.
void TouchFolder(const std::string& folder) { utimensat(AT_FDCWD, folder.c_str(), nullptr, 0); }

void RemoveForms(const std::string& folder, Failures& failures) {
    failures.Try([&] { ClearDirectoryIcon(folder); });
    failures.Try([&] { ClearMetadataPicture(folder); });
}

}  // namespace

void ShowStatusPicture(const std::string& folder, const std::string& picture) {
    Failures failures;
    failures.Try([&] { HideMarkerFile(folder); });
    if (IsRegularFile(picture)) {
        const std::string shown = DesktopPictureFor(picture);
        failures.Try([&] { SetDirectoryIcon(folder, shown); });
        failures.Try([&] { SetMetadataPicture(folder, shown); });
    } else {
        RemoveForms(folder, failures);
    }
    TouchFolder(folder);
    failures.RaiseAny();
}

void RemoveStatusPicture(const std::string& folder) {
    if (!platform::IsExistingDirectory(folder)) return;
    Failures failures;
    failures.Try([&] { UnhideMarkerFile(folder); });
    RemoveForms(folder, failures);
    TouchFolder(folder);
    failures.RaiseAny();
}

}  // namespace fennquill
