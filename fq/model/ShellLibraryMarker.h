#pragma once
// The folder marker of the shell library Fennquill, the one the program uses.
#include "FolderMarker.h"

namespace fq {

// Calls the library's exports. A marking the library refuses gives the
// lines of its message as the causes; a refresh that fails raises a
// std::runtime_error with the message.
class ShellLibraryMarker : public FolderMarker {
public:
    std::vector<std::string> SetFolderIcon(const std::string& folder, const std::string& taskId,
                                           const std::string& programDirectory, int priority, int progress) override;
    // One call of the library's SetFolderIcons.
    std::vector<std::vector<std::string>> SetFolderIcons(const std::vector<std::string>& folders,
                                                         const std::string& taskId,
                                                         const std::string& programDirectory, int priority,
                                                         int progress) override;
    void ClearFolder(const std::string& folder) override;
    bool RefreshScreenIcons() override;
};

}  // namespace fq
