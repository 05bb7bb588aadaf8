#pragma once
// Finding a user's task lists: from the server's address alone (the
// well-known address of CalDAV, its redirections followed, a few at most;
// the user's principal; the calendar homes it names; the collections in them
// that hold to-dos), or at once from the homes a sync found before; and
// lists outside the homes by their own address (a list another user
// shares).
#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

#include "Async.h"
#include "DavConnection.h"
#include "SyncError.h"

namespace fq::sync {

inline constexpr int kMostRedirects = 5;
inline constexpr const char* kCalendarServerNamespace = "http://calendarserver.org/ns/";

struct TaskListInfo {
    QUrl url;
    QString displayName;
    // The collection's sync token, empty where it has none; its CTag, empty
    // where the server gives none. Either changes with every change of the
    // list.
    QString syncToken;
    QString ctag;
    // The collection answers collection sync.
    bool syncTokens = false;
    // Not in a calendar home of the user's: a list added by its address.
    bool outsideHomes = false;
};

struct Discovery {
    std::vector<QUrl> homes;
    std::vector<TaskListInfo> lists;
};

// From the server's address. Where that address is itself a task list (a
// list's address given as the server), that list is among the lists found.
Async<SyncResult<Discovery>> Discover(DavConnection& connection);

// The task lists in the homes, one request each; nothing when a home is no
// longer there (404, 410), not the user's (403) or moved (a redirection):
// discovery again.
Async<SyncResult<std::optional<std::vector<TaskListInfo>>>> ListHomes(DavConnection& connection,
                                                                      std::vector<QUrl> homes);

// The task list at the address, one request; nothing when there is none
// (404, 410, or a collection that holds no to-dos).
Async<SyncResult<std::optional<TaskListInfo>>> FindTaskList(DavConnection& connection, QUrl url);

}  // namespace fq::sync
