#pragma once
// What a marked folder shows to the file managers of the desktop besides
// desktop.ini.
//
// On Linux the status picture is named (by its name in the icon theme where
// the desktop finds it there, DesktopPicture_posix.h) in Dolphin's
// .directory (DirectoryFile_posix.h) and in the GIO metadata that GNOME
// Files, Nemo and Thunar read (FolderMetadata_posix.h), and desktop.ini is
// listed in the folder's .hidden, which keeps it out of their sight
// (HiddenFile_posix.h), as its attributes keep it on Windows. Then the
// folder's times are set to now: none of these file managers watches a
// folder's .directory or the metadata store, but each of them draws a
// folder again when its times change. On Windows desktop.ini is all there is, and these do nothing.
#include <memory>
#include <string>
#include <vector>

namespace fennquill {

// Shows picture (the status picture's file) on folder. Each form is tried even when another fails; the
// failures raise MarkerError afterwards, one line each. A picture missing
// from the installation is not named: the file managers would draw the
// folder as a blank file. What an earlier marking showed is removed instead,
// and the folder looks as it would without the pictures; desktop.ini, which
// "Task Properties" needs, is there and hidden all the same.
void ShowStatusPicture(const std::string& folder, const std::string& picture);

// ShowStatusPicture for the folders of a marking pass, with the metadata
// store's answers awaited together (MetadataPass, FolderMetadata_posix.h):
// each folder's files are written as it is shown and its metadata change
// goes to the store meanwhile, and each folder's times are set once all
// changes were answered.
class StatusPicturePass {
public:
    explicit StatusPicturePass(const std::string& picture);
    ~StatusPicturePass();
    StatusPicturePass(const StatusPicturePass&) = delete;
    StatusPicturePass& operator=(const StatusPicturePass&) = delete;

    // Keeps what fails for Finish instead of raising it.
    void Show(const std::string& folder);
    // The causes of each folder shown, in order.
    std::vector<std::vector<std::string>> Finish();

private:
    struct Folders;
    std::unique_ptr<Folders> folders_;
};

// Removes what ShowStatusPicture showed, and only that: the user's own
// settings stay, and desktop.ini is no longer hidden. A folder that is not
// there is passed over.
void RemoveStatusPicture(const std::string& folder);

}  // namespace fennquill
