#pragma once
// What the main window hands the work outside itself to: the folder marker,
// which marks the plan's folders on disk, and the dialogs, which ask the user
// and open things on the desktop. The program hands it the real ones
// (MainProgram.cpp), a test its recorders; the window keeps no other.
namespace fq {

class Dialogs;
class FolderMarker;

struct WindowServices {
    FolderMarker& marker;
    Dialogs& dialogs;
};

}  // namespace fq
