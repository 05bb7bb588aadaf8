#pragma once
// What the user sets of a sync, in the Sync dialog or on the command line,
// made in the sync's state: the server and the user, which projects sync,
// and lists added by their address.
#include <string>

#include "SyncState.h"

namespace fq {

// A certificate accepted for another server is forgotten.
void SetSyncServer(sync::SyncState& state, const std::string& server, const std::string& user);

// The project syncs: it has a task list, or gets one at the next sync. A
// project stopped before syncs with its former list again.
bool Syncs(const sync::SyncState& state, const std::string& projectId);
void StartSyncing(sync::SyncState& state, const std::string& projectId);
// Its list stops syncing, and does not come back as a new project; it is
// kept as the project's former list.
void StopSyncing(sync::SyncState& state, const std::string& projectId);

// A list outside the user's homes (one another user shares) comes in at the
// next sync, as a new project unless the user declined it.
void AddListByAddress(sync::SyncState& state, const std::string& url);
// A list on the server that does not come in as a project, nor stays added
// by its address; the project that syncs with it now stops syncing.
void DeclineList(sync::SyncState& state, const std::string& url);

}  // namespace fq
