#pragma once
// One task brought to agree on both sides: its copy as last synced, the
// plan's and the server's merged (TaskMerge.h), the merged task written to
// the server where it differs from the server's (If-Match the ETag the
// server's copy came with, If-None-Match for a new one), and what the plan
// should become. A server that says someone else changed the to-do in
// between (412) has it fetched and merged again.
#include <QUrl>

#include <ctime>
#include <optional>
#include <string>

#include "Async.h"
#include "DavConnection.h"
#include "SyncError.h"
#include "SyncState.h"
#include "TodoNames.h"
#include "uProject.h"

namespace fq::sync {

// How many times a to-do is merged again when others keep changing it.
inline constexpr int kMostMergeRounds = 4;

struct SyncClock {
    // What the to-dos written are stamped with.
    std::time_t now = 0;
    // When the plan last changed: the time of the plan's side in a field both
    // sides changed.
    std::time_t localChangesAt = 0;
};

struct ServerTodo {
    std::string href;
    std::string etag;
    std::string text;
    TSFTask task;
};

struct TodoSides {
    // The to-do's UID, and the identifier of its task (TodoNames.h).
    std::string uid;
    std::string taskId;
    std::string projectId;
    // The state's entry of the to-do, and its task; none for a new one.
    std::optional<TodoState> state;
    std::optional<TSFTask> base;
    std::optional<TSFTask> ours;
    std::optional<ServerTodo> theirs;
    // The server's copy differs from the base: changed or removed there.
    bool theirsChanged = false;
    // Where the merged task goes because its parent does not stay
    // (StrayTasks.h); nothing to keep the merged parent.
    std::optional<std::string> newParent;
};

// What the plan should do with one task: before is the plan's task as the
// merge saw it, after the merged task; nothing for no task.
struct TaskChange {
    std::string projectId;
    std::optional<TSFTask> before;
    std::optional<TSFTask> after;
};

struct SettledTodo {
    // The state's new entry; nothing when the task is gone from both sides.
    std::optional<TodoState> state;
    std::optional<TaskChange> change;
    // What went to the server: href and the new ETag, empty for a removal.
    std::optional<std::pair<std::string, std::string>> written;
    // A to-do that cannot be settled now; the state keeps what it had.
    std::optional<QString> problem;
};

// The three sides merged (TaskMerge.h), moved to the new parent if any;
// nothing when the task is gone.
std::optional<TSFTask> MergedSides(const TodoSides& sides, const SyncClock& clock);

// names: how the list's to-dos name their tasks; it must outlive the wait.
Async<SyncResult<SettledTodo>> SettleTodo(DavConnection& connection, QUrl list, TodoSides sides, SyncClock clock,
                                          const TodoNames& names);

}  // namespace fq::sync
