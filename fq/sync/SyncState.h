#pragma once
// What a sync remembers between runs, in a file of its own beside the plan
// (the plan file's format does not change): the server, the user and the
// certificate accepted for it, and for each task list the project it holds,
// its address and sync token, and for each to-do its UID, its task, its
// address, its ETag and the text both sides last agreed on. Never the
// password.
#include <string>
#include <vector>

#include "SyncError.h"

namespace fq::sync {

struct TodoState {
    std::string uid;
    // The task's identifier: the UID, but for a to-do made elsewhere
    // (TodoNames.h).
    std::string task;
    std::string href;
    std::string etag;
    // TaskFingerprint of the task as the text holds it.
    std::string fingerprint;
    // The to-do's text as last synced: the base of the next merge.
    std::string base;
};

struct ListState {
    std::string projectId;
    std::string url;
    std::string syncToken;
    // The list's CTag when it was last synced without a write of the sync's
    // own; empty when not known.
    std::string ctag;
    std::vector<TodoState> todos;
};

// A list a project synced with until the user stopped it.
struct FormerList {
    std::string projectId;
    std::string url;
};

struct SyncState {
    std::string server;
    std::string user;
    // Hex of the SHA-256 digest of a certificate the user accepted.
    std::string certificate;
    // The user's calendar homes as the server last named them: a sync
    // lists them at once rather than finding them anew.
    std::vector<std::string> homes;
    std::vector<ListState> lists;
    // Lists on the server the user chose not to sync: they do not come in as
    // new projects.
    std::vector<std::string> declinedLists;
    // Lists outside the user's homes that the user added by their address
    // (a list another user shares): they come in as the homes' lists do.
    std::vector<std::string> addedLists;
    // Projects of the plan that shall sync from the next sync on: each gets
    // a task list then.
    std::vector<std::string> startSyncing;
    // Started again, such a project syncs with its former list again (one
    // another user shares, say) rather than with a list made anew.
    std::vector<FormerList> formerLists;

    ListState* ListOfProject(const std::string& projectId);
    ListState* ListAt(const std::string& url);
};

// "<plan without .xml>.sync.xml" beside the plan file.
std::string SyncStateFileOf(const std::string& planFile);

// A missing file is the state of no sync yet.
SyncResult<SyncState> LoadSyncState(const std::string& fileName);

// Replaces the file in one step, flushed to disk, as the plan is written.
std::optional<SyncError> SaveSyncState(const SyncState& state, const std::string& fileName);

}  // namespace fq::sync
