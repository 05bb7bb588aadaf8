#pragma once
// What the main window hands the work outside itself to: the folder marker,
// which marks the plan's folders on disk, the dialogs, which ask the user
// and open things on the desktop, and the secret store. The program hands it the real ones
// (MainProgram.cpp), a test its recorders; the window keeps no other.
namespace fq {

class Dialogs;
class FolderMarker;
class PasswordStore;

struct WindowServices {
    FolderMarker& marker;
    Dialogs& dialogs;
    // The secret store of the sync's passwords; without one the window
    // does not sync.
    PasswordStore* passwords = nullptr;
};

}  // namespace fq
