/*
 * Keeps the last answer together with the state file held open, and loads the state again only
 * when the path differs or the held file is no longer the one at that path.
 */
#include "SyncSetUpCheck.h"

#include <utility>

#include "SyncRun.h"
#include "fileio.h"

namespace fq {

SyncSetUpCheck::SyncSetUpCheck(LoadState load) : load_(std::move(load)) {}

bool SyncSetUpCheck::IsSetUp(const std::string& stateFile) {
    if (read_.IsOpen() && read_.Path() == stateFile && read_.IsStillAt(stateFile)) return setUp_;
    try {
        read_ = platform::HeldFile::Open(stateFile);
    } catch (const platform::FileError&) {
        read_ = {};  // none there, or no file to read a state from
        return setUp_ = false;
    }
    const sync::SyncResult<sync::SyncState> state = load_(stateFile);
    return setUp_ = state.Ok() && SyncIsSetUp(state.Value());
}

}  // namespace fq
