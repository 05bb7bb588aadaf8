#pragma once
// One task list synced with its project: the server's changes fetched, each
// task that changed on either side settled (TodoSettling.h), the list's
// state made anew. The plan itself is not changed here: what it should
// become comes back as changes, applied once the whole sync succeeded.
#include <QString>

#include <vector>

#include "Async.h"
#include "CalendarDiscovery.h"
#include "DavConnection.h"
#include "IdentifierClaims.h"
#include "SyncError.h"
#include "SyncState.h"
#include "TodoSettling.h"
#include "uProject.h"

namespace fq::sync {

// How many to-dos are written at once.
inline constexpr int kWritesAtOnce = 4;

struct ListOutcome {
    ListState state;
    std::vector<TaskChange> changes;
    // To-dos left as they were this time, each saying why.
    std::vector<QString> problems;
    int fetched = 0;
};

// plan is read between the waits for the server; the project of the list
// must be in it. shown: the list as the server showed it at the start of the
// sync. A to-do new to the list gets its task's identifier from claims,
// which the sync's lists share.
Async<SyncResult<ListOutcome>> SyncList(DavConnection& connection, const TSFProjectCollection& plan, ListState list,
                                        TaskListInfo shown, SyncClock clock, IdentifierClaims& claims);

// Whether a task of the project differs from its to-do as last synced, or
// the project lacks a task the list holds, or holds one the list lacks.
bool ListHasLocalChanges(const TSFProject& project, const ListState& list);

}  // namespace fq::sync
