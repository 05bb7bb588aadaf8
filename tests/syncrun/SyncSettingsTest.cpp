// What the Sync dialog and `FQ --sync-settings` set, made in the sync's
// state: each change, from one state, against the state it should leave.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "SyncSettings.h"

namespace fq {
namespace {

using sync::SyncState;

constexpr char kServer[] = "https://dav.example/";
constexpr char kOtherServer[] = "https://other.example/";
constexpr char kSyncing[] = "P1";
constexpr char kAlsoSyncing[] = "P2";
constexpr char kStarting[] = "P3";
constexpr char kNotSyncing[] = "P9";
constexpr char kSyncingList[] = "https://dav.example/ana/p1/";
constexpr char kAlsoSyncingList[] = "https://dav.example/ana/p2/";
constexpr char kDeclined[] = "https://dav.example/ana/old/";
constexpr char kAdded[] = "https://dav.example/bob/shared/";
constexpr char kNewList[] = "https://dav.example/carl/new/";

// Two projects syncing with their lists, one starting at the next sync, a
// list declined and one added by its address.
SyncState Before() {
    SyncState state;
    state.server = kServer;
    state.user = "ana";
    state.certificate = "00ff";
    state.homes = {"https://dav.example/ana/"};
    state.lists.push_back({kSyncing, kSyncingList, "token-1", "ctag-1", {{"u1", "u1", "u1.ics", "e1", "f1", "base"}}});
    state.lists.push_back({kAlsoSyncing, kAlsoSyncingList, "token-2", "ctag-2", {}});
    state.declinedLists = {kDeclined};
    state.addedLists = {kAdded};
    state.startSyncing = {kStarting};
    return state;
}

void Join(std::ostringstream& text, const char* what, const std::vector<std::string>& items) {
    text << what << ':';
    for (const std::string& item : items) text << ' ' << item;
    text << '\n';
}

// The whole state in a text, so that a failure shows every difference.
std::string Described(const SyncState& state) {
    std::ostringstream text;
    text << "server " << state.server << ", user " << state.user << ", certificate " << state.certificate << '\n';
    Join(text, "homes", state.homes);
    for (const sync::ListState& list : state.lists)
        text << "list " << list.projectId << ' ' << list.url << ' ' << list.syncToken << ' ' << list.ctag << ' '
             << list.todos.size() << " to-dos\n";
    Join(text, "declined", state.declinedLists);
    Join(text, "added", state.addedLists);
    Join(text, "starting", state.startSyncing);
    for (const sync::FormerList& former : state.formerLists) text << "former " << former.projectId << ' ' << former.url << '\n';
    return text.str();
}

void DropList(SyncState& state, const std::string& url) {
    std::erase_if(state.lists, [&](const sync::ListState& list) { return list.url == url; });
}

TEST(SyncSettings, EachChangeLeavesTheStateItShould) {
    using Change = std::function<void(SyncState&)>;
    struct Case {
        const char* what;
        Change change;
        Change differences;  // made to Before(): the state expected
    };
    const Change none = [](SyncState&) {};
    const Case cases[] = {
        {"the same server with another user keeps the certificate and the homes",
         [](SyncState& s) { SetSyncServer(s, kServer, "bob"); }, [](SyncState& s) { s.user = "bob"; }},
        {"another server forgets the certificate and the homes",
         [](SyncState& s) { SetSyncServer(s, kOtherServer, "ana"); },
         [](SyncState& s) {
             s.server = kOtherServer;
             s.certificate.clear();
             s.homes.clear();
         }},
        {"a project without a list starts syncing at the next sync", [](SyncState& s) { StartSyncing(s, kNotSyncing); },
         [](SyncState& s) { s.startSyncing.push_back(kNotSyncing); }},
        {"a project syncing with its list stays as it is", [](SyncState& s) { StartSyncing(s, kSyncing); }, none},
        {"a project starting already is not added twice", [](SyncState& s) { StartSyncing(s, kStarting); }, none},
        {"a project stopped: its list goes and is declined, the other list stays",
         [](SyncState& s) { StopSyncing(s, kSyncing); },
         [](SyncState& s) {
             DropList(s, kSyncingList);
             s.declinedLists.push_back(kSyncingList);
             s.formerLists.push_back({kSyncing, kSyncingList});
         }},
        {"a project stopped and started again syncs with its former list, looked up by its address",
         [](SyncState& s) {
             StopSyncing(s, kAlsoSyncing);
             StartSyncing(s, kAlsoSyncing);
         },
         [](SyncState& s) {
             DropList(s, kAlsoSyncingList);
             s.lists.push_back({kAlsoSyncing, kAlsoSyncingList, {}, {}, {}});
             s.addedLists.push_back(kAlsoSyncingList);
         }},
        {"a project stopped before its first sync starts no more", [](SyncState& s) { StopSyncing(s, kStarting); },
         [](SyncState& s) { s.startSyncing.clear(); }},
        {"a project stopped whose list was declined already: declined once",
         [](SyncState& s) {
             s.declinedLists.push_back(kSyncingList);
             StopSyncing(s, kSyncing);
         },
         [](SyncState& s) {
             DropList(s, kSyncingList);
             s.declinedLists.push_back(kSyncingList);
             s.formerLists.push_back({kSyncing, kSyncingList});
         }},
        {"a project that does not sync stopped: nothing changes", [](SyncState& s) { StopSyncing(s, kNotSyncing); },
         none},
        {"a list added by its address", [](SyncState& s) { AddListByAddress(s, kNewList); },
         [](SyncState& s) { s.addedLists.push_back(kNewList); }},
        {"a declined list added: no longer declined", [](SyncState& s) { AddListByAddress(s, kDeclined); },
         [](SyncState& s) {
             s.declinedLists.clear();
             s.addedLists.push_back(kDeclined);
         }},
        {"a list added twice is added once", [](SyncState& s) { AddListByAddress(s, kAdded); }, none},
        {"a list declined that nothing syncs with", [](SyncState& s) { DeclineList(s, kNewList); },
         [](SyncState& s) { s.declinedLists.push_back(kNewList); }},
        {"a list added by its address declined: no longer added", [](SyncState& s) { DeclineList(s, kAdded); },
         [](SyncState& s) {
             s.addedLists.clear();
             s.declinedLists.push_back(kAdded);
         }},
        {"the list a project syncs with declined: the project stops syncing",
         [](SyncState& s) { DeclineList(s, kAlsoSyncingList); },
         [](SyncState& s) {
             DropList(s, kAlsoSyncingList);
             s.declinedLists.push_back(kAlsoSyncingList);
             s.formerLists.push_back({kAlsoSyncing, kAlsoSyncingList});
         }},
        {"a list declined twice is declined once", [](SyncState& s) { DeclineList(s, kDeclined); }, none},
    };
    for (const Case& c : cases) {
        SyncState changed = Before();
        c.change(changed);
        SyncState expected = Before();
        c.differences(expected);
        EXPECT_EQ(Described(changed), Described(expected)) << c.what;
    }
}

TEST(SyncSettings, AProjectSyncsWithAListOrFromTheNextSync) {
    struct Case {
        const char* project;
        bool syncs;
    };
    const Case cases[] = {{kSyncing, true}, {kAlsoSyncing, true}, {kStarting, true}, {kNotSyncing, false}, {"", false}};
    const SyncState state = Before();
    for (const Case& c : cases) EXPECT_EQ(Syncs(state, c.project), c.syncs) << c.project;
}

}  // namespace
}  // namespace fq
