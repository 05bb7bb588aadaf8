#pragma once
// Whether the plan syncs at all, asked at every save: the answer is read
// from the sync's state file, which also holds a base copy of every synced
// to-do and may be large, so it is read again only when the file changed
// (another copy of the program, `FQ --sync` or a sync here wrote it).
#include <functional>
#include <string>

#include "SyncState.h"
#include "heldfile.h"

namespace fq {

class SyncSetUpCheck {
public:
    using LoadState = std::function<sync::SyncResult<sync::SyncState>(const std::string& fileName)>;

    explicit SyncSetUpCheck(LoadState load = sync::LoadSyncState);

    // From the state file of that name; false also when there is none or it
    // cannot be read: nothing to sync with.
    bool IsSetUp(const std::string& stateFile);

private:
    LoadState load_;
    // The file the answer was read from, held open: a file written since,
    // even within the same tick of the clock and at the same size, is
    // another file (the state is replaced whole at each writing).
    platform::HeldFile read_;
    bool setUp_ = false;
};

}  // namespace fq
