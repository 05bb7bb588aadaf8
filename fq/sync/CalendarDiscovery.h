#pragma once
// Finding a user's task lists from the server's address alone: the
// well-known address of CalDAV (its redirections followed, a few at most),
// the user's principal, the calendar home, and the collections in it that
// hold to-dos.
#include <QString>
#include <QUrl>

#include <vector>

#include "Async.h"
#include "DavConnection.h"
#include "SyncError.h"

namespace fq::sync {

inline constexpr int kMostRedirects = 5;

struct TaskListInfo {
    QUrl url;
    QString displayName;
    // The collection answers collection sync (it has a sync token).
    bool syncTokens = false;
};

struct Discovery {
    QUrl home;
    std::vector<TaskListInfo> lists;
};

Async<SyncResult<Discovery>> Discover(DavConnection& connection);

// The task lists in the calendar home, without looking for the home again.
Async<SyncResult<std::vector<TaskListInfo>>> ListTaskLists(DavConnection& connection, QUrl home);

}  // namespace fq::sync
