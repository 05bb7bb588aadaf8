/*
 * Edits the state that the next sync reads: startSyncing holds projects still waiting for a list,
 * lists the bound ones, formerLists the stopped ones' lists, and addedLists and declinedLists
 * addresses. Holds and AddOnce keep each address list free of duplicates. Starting and stopping a
 * project move its entry between lists and formerLists.
 */
#include "SyncSettings.h"

#include <algorithm>

namespace fq {
namespace {

bool Holds(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

void AddOnce(std::vector<std::string>& texts, const std::string& text) {
    if (!Holds(texts, text)) texts.push_back(text);
}

}  // namespace

void SetSyncServer(sync::SyncState& state, const std::string& server, const std::string& user) {
    // A new server drops the accepted certificate and the homes; the same server with another user
    // keeps them.
    if (server != state.server) {
        state.certificate.clear();
        state.homes.clear();
    }
    state.server = server;
    state.user = user;
}

bool Syncs(const sync::SyncState& state, const std::string& projectId) {
    return Holds(state.startSyncing, projectId) ||
           std::any_of(state.lists.begin(), state.lists.end(),
                       [&](const sync::ListState& list) { return list.projectId == projectId; });
}

void StartSyncing(sync::SyncState& state, const std::string& projectId) {
    // Already syncing: nothing changes, so a project is never queued twice.
    if (Syncs(state, projectId)) return;
    const auto former = std::find_if(state.formerLists.begin(), state.formerLists.end(),
                                     [&](const sync::FormerList& list) { return list.projectId == projectId; });
    if (former == state.formerLists.end()) {
        state.startSyncing.push_back(projectId);
        return;
    }
    // Looked up by its address too: it may lie outside the user's homes.
    std::erase(state.declinedLists, former->url);
    AddOnce(state.addedLists, former->url);
    // The project is bound to its former list at once, with the remaining fields left empty,
    // rather than waiting in startSyncing.
    state.lists.push_back({projectId, former->url, {}, {}, {}});
    state.formerLists.erase(former);
}

void StopSyncing(sync::SyncState& state, const std::string& projectId) {
    std::erase(state.startSyncing, projectId);
    std::erase_if(state.lists, [&](const sync::ListState& list) {
        if (list.projectId != projectId) return false;
        AddOnce(state.declinedLists, list.url);
        // Any earlier former list of the project is dropped, so only this one is kept for it.
        std::erase_if(state.formerLists, [&](const sync::FormerList& former) { return former.projectId == projectId; });
        state.formerLists.push_back({projectId, list.url});
        return true;
    });
}

void AddListByAddress(sync::SyncState& state, const std::string& url) {
    std::erase(state.declinedLists, url);
    AddOnce(state.addedLists, url);
}

void DeclineList(sync::SyncState& state, const std::string& url) {
    std::erase(state.addedLists, url);
    AddOnce(state.declinedLists, url);
    if (const sync::ListState* list = state.ListAt(url)) {
        // Copied, because StopSyncing erases the entry that list points into.
        const std::string projectId = list->projectId;  // the list goes
        StopSyncing(state, projectId);
    }
}

}  // namespace fq
