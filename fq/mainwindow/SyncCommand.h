#pragma once
// `FQ --sync`, for scripts: the user's plan synced with the server the sync
// settings name, saved and its folders marked, without a window. The
// password comes from the secret store alone: nobody is asked.
#include <ostream>

namespace fq {

class FolderMarker;
class PasswordStore;

inline constexpr char kSyncSwitch[] = "--sync";

// Says on out the result in one line, on errors why it failed. The exit
// code: 0 synced, 1 the sync failed (the plan unchanged), 2 the plan or
// the settings could not be read or there are none, 3 synced but the plan
// or the settings could not be saved. Needs a Qt application object.
int RunSyncCommand(std::ostream& out, std::ostream& errors, PasswordStore& passwords, FolderMarker& marker);

}  // namespace fq
