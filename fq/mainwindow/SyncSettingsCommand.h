#pragma once
// `FQ --sync-settings`, for machines without a display and for scripts:
// what the Sync dialog sets (the server, the user, the password, a
// certificate accepted, the projects that sync, lists others share and
// lists declined) set from the command line in one go, or shown. The
// password goes to the secret store, the rest to the sync state file beside
// the plan, where `FQ --sync` finds them. The plan is only read.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "PasswordLine.h"

namespace fq {

class PasswordStore;

inline constexpr char kSyncSettingsSwitch[] = "--sync-settings";

// The exit codes. Whatever is refused or fails before the state is saved
// leaves the state file as it was.
enum SyncSettingsExit : int {
    kSettingsDone = 0,        // set, or shown
    kPasswordNotKept = 1,     // the secret store did not keep the password
    kSettingsUnreadable = 2,  // the plan or the state file could not be read
    kSettingsNotSaved = 3,    // the state file could not be written (a password given is stored)
    kArgumentsRefused = 4,    // an option, a value, a project named or the password line
};

// The password line, read only when --password-stdin asks for it.
using PasswordInput = std::function<PasswordLine()>;

// arguments: those after --sync-settings (SyncSettingsOptions.h). Says on
// errors, in one line, why it refused or failed. Needs a Qt application
// object: the secret store answers through the event loop.
int RunSyncSettingsCommand(const std::vector<std::string>& arguments, const PasswordInput& readPassword,
                           std::ostream& out, std::ostream& errors, PasswordStore& passwords);

}  // namespace fq
