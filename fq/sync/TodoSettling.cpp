#include "TodoSettling.h"

#include "ListChanges.h"
#include "TaskCopy.h"
#include "TaskFingerprint.h"
#include "TaskMerge.h"
#include "TodoReading.h"
#include "TodoStamps.h"
#include "TodoWriting.h"

namespace fq::sync {
namespace {

const DavHeaders kCalendarText = {{"Content-Type", "text/calendar; charset=utf-8"}};
const std::pair<QByteArray, QByteArray> kCreateOnly = {"If-None-Match", "*"};

// Outside the coroutines: GCC 12 cannot take a literal in a pair in one.
std::pair<QByteArray, QByteArray> IfMatch(const std::string& etag) {
    return {"If-Match", QByteArray::fromStdString(etag)};
}

std::string FingerprintOf(const std::optional<TSFTask>& task, const std::string& projectId) {
    // An absent task fingerprints as the empty string, so two absent sides compare equal.
    return task ? TaskFingerprint(*task, projectId) : std::string();
}

LaterSide Later(const TodoSides& sides, const SyncClock& clock) {
    // The plan's side wins unless the server's copy changed, still exists and has a later stamp
    // than the plan's last change. With the server changed at 1000 and localChangesAt 900 the
    // server wins; at 900 the plan does. A to-do without stamps goes to the plan.
    if (!sides.theirsChanged || !sides.theirs) return LaterSide::Ours;
    const std::optional<std::time_t> changed = TodoChangedAt(sides.theirs->text);
    return changed && *changed > clock.localChangesAt ? LaterSide::Theirs : LaterSide::Ours;
}

// The to-do's text with the merged task written into the server's copy, or
// else the last synced one (what other clients put there stays).
TodoResult<std::string> TextToWrite(const TodoSides& sides, const TSFTask& merged, const SyncClock& clock,
                                    const TodoNames& names) {
    // With a server copy, any error in updating it is returned. The last synced text is tried only
    // without one, and a failure there falls through to a fresh to-do.
    if (sides.theirs) return UpdatedTodoText(sides.theirs->text, merged, sides.projectId, clock.now, names);
    if (sides.state && !sides.state->base.empty()) {
        TodoResult<std::string> text = UpdatedTodoText(sides.state->base, merged, sides.projectId, clock.now, names);
        if (text.Ok()) return text;
    }
    return NewTodoText(merged, sides.projectId, clock.now, names);
}

std::string HrefOf(const TodoSides& sides, const QUrl& list) {
    if (sides.theirs) return sides.theirs->href;
    if (sides.state) return sides.state->href;
    // A to-do known to neither the server nor the state is named by its UID plus ".ics" under the
    // list.
    return HrefKey(list, QString::fromStdString(sides.uid) + ".ics");
}

QUrl AddressOf(const QUrl& list, const std::string& href) {
    return DavConnection::Resolve(list, QString::fromStdString(href));
}

// The server's copy as it is now, for a merge again.
Async<SyncResult<std::optional<QString>>> FetchAgain(DavConnection& connection, QUrl list, std::string href,
                                                     TodoSides& sides, const TodoNames& names) {
    SyncResult<DavReply> reply = co_await connection.Send("GET", AddressOf(list, href));
    if (!reply.Ok()) co_return reply.Error();
    // Set before any outcome so that Later weighs the fresh copy, or its removal, against the
    // plan.
    sides.theirsChanged = true;
    if (reply.Value().status == 404 || reply.Value().status == 410) {
        sides.theirs.reset();
        co_return std::optional<QString>();
    }
    if (reply.Value().status != 200)
        co_return SyncError{SyncFault::Refused, "the server did not give the to-do: " +
                                                    Described(reply.Value().status, AddressOf(list, href))};
    const std::string text = reply.Value().body.toStdString();
    TodoResult<TSFTask> task = ReadTodo(text, sides.projectId, names);
    // An unreadable copy, or one now holding another task, is a problem for this to-do only, not a
    // failed sync.
    if (!task.Ok())
        co_return std::optional<QString>(QString::fromStdString("the to-do " + href + " cannot be read: " +
                                                                task.Error().message));
    if (task.Value().ID != sides.taskId)
        co_return std::optional<QString>(QString::fromStdString("the to-do " + href + " now holds another UID"));
    task.Value().ProjectID = sides.ours ? sides.ours->ProjectID : Identifier();
    sides.theirs = ServerTodo{href, reply.Value().etag.toStdString(), text, std::move(task.Value())};
    co_return std::optional<QString>();
}

std::optional<TSFTask> OptionalCopy(const std::optional<TSFTask>& task) {
    return task ? std::optional<TSFTask>(CopyOfTask(*task)) : std::nullopt;
}

SettledTodo Agreed(const TodoSides& sides, const std::optional<TSFTask>& merged, const std::string& href,
                   const std::string& etag, const std::string& text) {
    SettledTodo settled;
    if (merged)
        settled.state = TodoState{sides.uid, sides.taskId, href, etag, TaskFingerprint(*merged, sides.projectId), text};
    // Fingerprints decide whether the plan needs a change: a merge equal to the plan's task, or
    // both absent, gives none.
    if (FingerprintOf(merged, sides.projectId) != FingerprintOf(sides.ours, sides.projectId))
        settled.change = TaskChange{sides.projectId, OptionalCopy(sides.ours), OptionalCopy(merged)};
    return settled;
}

bool Written(int status) { return status == 200 || status == 201 || status == 204; }

}  // namespace

std::optional<TSFTask> MergedSides(const TodoSides& sides, const SyncClock& clock) {
    std::optional<TSFTask> merged =
        MergeTask(sides.base ? &*sides.base : nullptr, sides.ours ? &*sides.ours : nullptr,
                  sides.theirs ? &sides.theirs->task : nullptr, Later(sides, clock), sides.projectId);
    // newParent overrides whatever parent the merge chose.
    if (merged && sides.newParent) merged->ParentID = *sides.newParent;
    return merged;
}

Async<SyncResult<SettledTodo>> SettleTodo(DavConnection& connection, QUrl list, TodoSides sides, SyncClock clock,
                                          const TodoNames& names) {
    for (int round = 0; round < kMostMergeRounds; ++round) {
        const std::optional<TSFTask> merged = MergedSides(sides, clock);
        const std::string href = HrefOf(sides, list);
        // Gone everywhere: there is nothing to send and no state entry.
        if (!merged && !sides.theirs) co_return Agreed(sides, merged, href, {}, {});
        // The server already holds the merge, so its ETag and text become the state as they are.
        if (sides.theirs && FingerprintOf(merged, sides.projectId) == TaskFingerprint(sides.theirs->task, sides.projectId))
            co_return Agreed(sides, merged, href, sides.theirs->etag, sides.theirs->text);

        // Both branches below replace this placeholder.
        SyncResult<DavReply> reply = SyncError{SyncFault::Refused, {}};
        std::string text;
        if (!merged) {
            // sides.theirs is set here, since a missing merge without a server copy returned
            // above.
            const DavHeaders headers = {IfMatch(sides.theirs->etag)};
            reply = co_await connection.Send("DELETE", AddressOf(list, href), QByteArray(), headers);
        } else {
            TodoResult<std::string> written = TextToWrite(sides, *merged, clock, names);
            if (!written.Ok()) {
                SettledTodo skipped;
                skipped.problem = QString::fromStdString("the task " + sides.taskId + " cannot be written as a to-do: " +
                                                         written.Error().message);
                co_return skipped;
            }
            text = std::move(written.Value());
            DavHeaders headers = kCalendarText;
            // An update must match the ETag its copy came with; a new to-do must not exist yet.
            if (sides.theirs)
                headers.append(IfMatch(sides.theirs->etag));
            else
                headers.append(kCreateOnly);
            reply = co_await connection.Send("PUT", AddressOf(list, href), QByteArray::fromStdString(text), headers);
        }
        if (!reply.Ok()) co_return reply.Error();
        const int status = reply.Value().status;
        // A DELETE answered with 404 means the to-do is already gone, which is what was wanted. A
        // removal records an empty ETag.
        if (Written(status) || (!merged && status == 404)) {
            SettledTodo settled = Agreed(sides, merged, href, reply.Value().etag.toStdString(), text);
            settled.written = {href, merged ? reply.Value().etag.toStdString() : std::string()};
            co_return settled;
        }
        // Only 412 is retried; any other status ends the sync of this to-do with an error.
        if (status != 412)
            co_return SyncError{SyncFault::Refused, "the server did not take the to-do: " +
                                                        Described(status, AddressOf(list, href))};
        SyncResult<std::optional<QString>> again = co_await FetchAgain(connection, list, href, sides, names);
        if (!again.Ok()) co_return again.Error();
        if (again.Value()) {
            SettledTodo skipped;
            skipped.problem = *again.Value();
            co_return skipped;
        }
    }
    // Reached after kMostMergeRounds conflicts in a row; the to-do is skipped with no new state
    // entry.
    SettledTodo skipped;
    skipped.problem = QString::fromStdString("the to-do of the task " + sides.taskId +
                                             " kept changing on the server while it was merged; the next sync tries again");
    co_return skipped;
}

}  // namespace fq::sync
