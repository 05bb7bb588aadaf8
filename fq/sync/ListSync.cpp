#include "ListSync.h"

#include <map>
#include <set>
#include <unordered_map>

#include "ListChanges.h"
#include "TaskCopy.h"
#include "TaskFingerprint.h"
#include "TodoReading.h"
#include "AsyncBatch.h"

namespace fq::sync {
namespace {

const TSFProject* ProjectOf(const TSFProjectCollection& plan, const std::string& id) {
    for (int i = 0; i < plan.Count(); ++i)
        if (plan.Items(i).ID == id) return &plan.Items(i);
    return nullptr;
}

std::optional<TSFTask> BaseTask(const TodoState& state, const std::string& projectId) {
    TodoResult<TSFTask> task = ReadTodo(state.base, projectId);
    if (!task.Ok()) return std::nullopt;
    return std::move(task.Value());
}

// Everything a list's sync knows about its to-dos before it settles them.
class ListPicture {
public:
    ListPicture(const ListState& list, const TSFProject& project, ServerChanges& changes)
        : list_(list), project_(project) {
        for (const TodoState& todo : list.todos) {
            byHref_.emplace(todo.href, &todo);
            byUid_.emplace(todo.uid, &todo);
        }
        for (int i = 0; i < project.Tasks.Count(); ++i) ours_.emplace(project.Tasks.Items(i).ID, &project.Tasks.Items(i));
        ReadServerChanges(changes);
    }

    std::vector<std::string> Candidates() const {
        std::vector<std::string> candidates;
        std::set<std::string> seen;
        const auto add = [&](const std::string& uid) {
            if (blocked_.count(uid) == 0 && seen.insert(uid).second) candidates.push_back(uid);
        };
        for (int i = 0; i < project_.Tasks.Count(); ++i) {
            const TSFTask& task = project_.Tasks.Items(i);
            const auto known = byUid_.find(task.ID);
            if (known == byUid_.end() || known->second->fingerprint != TaskFingerprint(task, project_.ID)) add(task.ID);
        }
        for (const auto& [uid, todo] : theirs_) add(uid);
        for (const std::string& uid : goneUids_) add(uid);
        for (const TodoState& todo : list_.todos)
            if (ours_.count(todo.uid) == 0) add(todo.uid);
        return candidates;
    }

    TodoSides SidesOf(const std::string& uid) const {
        TodoSides sides;
        sides.uid = uid;
        sides.projectId = project_.ID;
        if (const auto ours = ours_.find(uid); ours != ours_.end()) sides.ours = CopyOfTask(*ours->second);
        const std::string localProject = sides.ours ? std::string(sides.ours->ProjectID) : std::string();
        if (const auto known = byUid_.find(uid); known != byUid_.end()) {
            sides.state = *known->second;
            sides.base = BaseTask(*known->second, project_.ID);
            if (sides.base) sides.base->ProjectID = localProject;
        }
        if (const auto theirs = theirs_.find(uid); theirs != theirs_.end()) {
            sides.theirs = ServerTodo{theirs->second.href, theirs->second.etag, theirs->second.text,
                                      CopyOfTask(theirs->second.task)};
            sides.theirs->task.ProjectID = localProject;
            sides.theirsChanged = true;
        } else if (goneUids_.count(uid) != 0) {
            sides.theirsChanged = true;
        } else if (sides.state && sides.base) {
            sides.theirs = ServerTodo{sides.state->href, sides.state->etag, sides.state->base, CopyOfTask(*sides.base)};
        }
        return sides;
    }

    const std::vector<QString>& Problems() const { return problems_; }

private:
    void ReadServerChanges(ServerChanges& changes) {
        for (auto& [href, member] : changes.changed) {
            TodoResult<TSFTask> task = ReadTodo(member.text, project_.ID);
            if (!task.Ok()) {
                problems_.push_back(QString::fromStdString("the to-do " + href + " is left as it is: " +
                                                           task.Error().message));
                if (const auto known = byHref_.find(href); known != byHref_.end()) blocked_.insert(known->second->uid);
                continue;
            }
            const std::string uid = task.Value().ID;
            theirs_.emplace(uid, ServerTodo{href, member.etag, std::move(member.text), std::move(task.Value())});
        }
        for (const std::string& href : changes.gone)
            if (const auto known = byHref_.find(href); known != byHref_.end() && theirs_.count(known->second->uid) == 0)
                goneUids_.insert(known->second->uid);
    }

    const ListState& list_;
    const TSFProject& project_;
    std::unordered_map<std::string, const TodoState*> byHref_;
    std::unordered_map<std::string, const TodoState*> byUid_;
    std::unordered_map<std::string, const TSFTask*> ours_;
    std::map<std::string, ServerTodo> theirs_;
    std::set<std::string> goneUids_;
    std::set<std::string> blocked_;
    std::vector<QString> problems_;
};

// The list's new entries: the settled to-dos' instead of their old ones.
std::vector<TodoState> NewEntries(const ListState& list, const std::vector<std::string>& uids,
                                  std::vector<SettledTodo>& settled) {
    std::unordered_map<std::string, std::size_t> settledAt;
    for (std::size_t i = 0; i < uids.size(); ++i)
        if (!settled[i].problem) settledAt.emplace(uids[i], i);
    std::vector<TodoState> entries;
    for (const TodoState& todo : list.todos)
        if (settledAt.count(todo.uid) == 0) entries.push_back(todo);
    for (std::size_t i = 0; i < uids.size(); ++i)
        if (!settled[i].problem && settled[i].state) entries.push_back(std::move(*settled[i].state));
    return entries;
}

}  // namespace

Async<SyncResult<ListOutcome>> SyncList(DavConnection& connection, const TSFProjectCollection& plan, ListState list,
                                        bool syncTokens, SyncClock clock) {
    SyncResult<ServerChanges> changes = co_await FetchServerChanges(connection, list, syncTokens);
    if (!changes.Ok()) co_return changes.Error();
    ListOutcome outcome;
    outcome.fetched = changes.Value().fetched;
    const TSFProject* project = ProjectOf(plan, list.projectId);
    if (project == nullptr) {
        outcome.state = std::move(list);
        co_return outcome;
    }
    const ListPicture picture(list, *project, changes.Value());
    const std::vector<std::string> uids = picture.Candidates();
    std::vector<TodoSides> sides;
    sides.reserve(uids.size());
    for (const std::string& uid : uids) sides.push_back(picture.SidesOf(uid));
    outcome.problems = picture.Problems();

    const QUrl url(QString::fromStdString(list.url));
    std::vector<SettledTodo> settled(uids.size());
    std::optional<SyncError> failure;
    co_await ForEachAtOnce(static_cast<int>(uids.size()), kWritesAtOnce, [&](int i) -> Async<bool> {
        SyncResult<SettledTodo> result = co_await SettleTodo(connection, url, std::move(sides[i]), clock);
        if (!result.Ok()) {
            failure = result.Error();
            co_return false;
        }
        settled[i] = std::move(result.Value());
        co_return true;
    });
    if (failure) co_return *failure;

    std::map<std::string, std::string> written;
    for (SettledTodo& todo : settled) {
        if (todo.problem) outcome.problems.push_back(*todo.problem);
        if (todo.change) outcome.changes.push_back(std::move(*todo.change));
        if (todo.written) written.insert(*todo.written);
    }
    outcome.state = list;
    outcome.state.todos = NewEntries(list, uids, settled);
    // With a to-do left as it was, the next sync must hear of it again.
    if (!outcome.problems.empty()) co_return outcome;
    outcome.state.syncToken = changes.Value().token;
    if (syncTokens && !written.empty()) {
        std::optional<std::string> after =
            co_await TokenAfterOwnWrites(connection, outcome.state, changes.Value().token, std::move(written));
        if (after) outcome.state.syncToken = *after;
    }
    co_return outcome;
}

}  // namespace fq::sync
