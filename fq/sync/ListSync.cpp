/*
 * Syncs one list. SyncList fetches the server's changes, then builds a ListPicture, which reads
 * each changed to-do into a task keyed by its plan identifier, claiming identifiers for new ones.
 * The picture picks the tasks that changed on either side and gathers each one's sides: ours, the
 * last synced base, and theirs. MoveStrays then re-parents tasks whose parent goes away. The
 * candidates are settled kWritesAtOnce at a time, and the list's entries, CTag and token are
 * rebuilt. The plan is only read. ListHasLocalChanges compares fingerprints without asking the
 * server.
 */
#include "ListSync.h"

#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "ListChanges.h"
#include "StrayTasks.h"
#include "TaskCopy.h"
#include "TaskFingerprint.h"
#include "TodoReading.h"
#include "AsyncBatch.h"

namespace fq::sync {
namespace {

// A linear search; nullptr when no project has the identifier.
const TSFProject* ProjectOf(const TSFProjectCollection& plan, const std::string& id) {
    for (int i = 0; i < plan.Count(); ++i)
        if (plan.Items(i).ID == id) return &plan.Items(i);
    return nullptr;
}

// Everything a list's sync knows about its to-dos before it settles them,
// each task by its identifier in the plan.
class ListPicture {
public:
    // names_ starts with the state's UID-to-task pairs; ReadServerChanges runs last because it
    // needs byHref_, names_ and ours_ filled.
    ListPicture(const ListState& list, const TSFProject& project, ServerChanges& changes, IdentifierClaims& claims)
        : list_(list), project_(project), names_(TodoNames::Closed()) {
        for (const TodoState& todo : list.todos) {
            byHref_.emplace(todo.href, &todo);
            byTask_.emplace(todo.task, &todo);
            names_.Add(todo.uid, todo.task);
        }
        for (int i = 0; i < project.Tasks.Count(); ++i) ours_.emplace(project.Tasks.Items(i).ID, &project.Tasks.Items(i));
        ReadServerChanges(changes, claims);
    }

    const TodoNames& Names() const { return names_; }

    // Candidates come in order, each at most once and never a blocked one: local tasks that are
    // new or whose fingerprint changed, tasks of changed to-dos, tasks of gone to-dos, then state
    // entries whose task the project no longer holds.
    std::vector<std::string> Candidates() const {
        std::vector<std::string> candidates;
        std::set<std::string> seen;
        const auto add = [&](const std::string& task) {
            if (blocked_.count(task) == 0 && seen.insert(task).second) candidates.push_back(task);
        };
        for (int i = 0; i < project_.Tasks.Count(); ++i) {
            const TSFTask& task = project_.Tasks.Items(i);
            const auto known = byTask_.find(task.ID);
            if (known == byTask_.end() || known->second->fingerprint != TaskFingerprint(task, project_.ID)) add(task.ID);
        }
        for (const auto& [task, todo] : theirs_) add(task);
        for (const std::string& task : goneTasks_) add(task);
        for (const TodoState& todo : list_.todos)
            if (ours_.count(todo.task) == 0) add(todo.task);
        return candidates;
    }

    TodoSides SidesOf(const std::string& taskId) const {
        TodoSides sides;
        sides.uid = names_.UidOf(taskId);
        sides.taskId = taskId;
        sides.projectId = project_.ID;
        if (const auto ours = ours_.find(taskId); ours != ours_.end()) sides.ours = CopyOfTask(*ours->second);
        // Empty when the plan has no such task; the base and theirs get this project so that a
        // project difference alone never looks like a change.
        const std::string localProject = sides.ours ? std::string(sides.ours->ProjectID) : std::string();
        if (const auto known = byTask_.find(taskId); known != byTask_.end()) {
            sides.state = *known->second;
            sides.base = BaseTask(*known->second);
            if (sides.base) sides.base->ProjectID = localProject;
        }
        if (const auto theirs = theirs_.find(taskId); theirs != theirs_.end()) {
            sides.theirs = ServerTodo{theirs->second.href, theirs->second.etag, theirs->second.text,
                                      CopyOfTask(theirs->second.task)};
            sides.theirs->task.ProjectID = localProject;
            sides.theirsChanged = true;
        } else if (goneTasks_.count(taskId) != 0) {
            sides.theirsChanged = true;
        } else if (sides.state && sides.base) {
            sides.theirs = ServerTodo{sides.state->href, sides.state->etag, sides.state->base, CopyOfTask(*sides.base)};
        }
        return sides;
    }

    const std::vector<QString>& Problems() const { return problems_; }

    // The parents of the plan's tasks that are not among the candidates, and
    // of tasks left as they are this time, which stay where they are.
    Parents UntouchedParents(const std::unordered_set<std::string>& candidates) const {
        // A blocked task keeps its plan parent when it has one, since emplace does not overwrite;
        // otherwise it stays under the project itself.
        Parents parents;
        for (const auto& [id, task] : ours_)
            if (candidates.count(id) == 0) parents.emplace(id, task->ParentID);
        for (const std::string& id : blocked_) parents.emplace(id, project_.ID);
        return parents;
    }

private:
    struct ReadMember {
        std::string href;
        MemberText* member;
        TodoFields fields;
    };

    std::optional<TSFTask> BaseTask(const TodoState& state) const {
        // An unreadable base gives nothing, so the task is treated as having no base.
        TodoResult<TSFTask> task = ReadTodo(state.base, project_.ID, names_);
        if (!task.Ok()) return std::nullopt;
        return std::move(task.Value());
    }

    void LeaveMember(const std::string& href, const std::string& why) {
        problems_.push_back(QString::fromStdString("the to-do " + href + " is left as it is: " + why));
        // Only a member the state knows blocks its task; a new member's failure only adds a
        // problem.
        if (const auto known = byHref_.find(href); known != byHref_.end()) blocked_.insert(known->second->task);
    }

    // The UIDs of to-dos new to the list are named first: a to-do may name
    // another new one as its parent.
    void ReadServerChanges(ServerChanges& changes, IdentifierClaims& claims) {
        std::vector<ReadMember> read;
        std::map<std::string, std::string> hrefOfUid;
        for (auto& [href, member] : changes.changed) {
            TodoResult<TodoFields> fields = ReadTodoText(member.text);
            if (!fields.Ok()) {
                LeaveMember(href, fields.Error().message);
                continue;
            }
            const std::string& uid = fields.Value().uid;
            // changes.changed is ordered by href, so of two members with one UID, the one with the
            // smaller href is read and the other is left.
            if (const auto [other, fresh] = hrefOfUid.emplace(uid, href); !fresh) {
                LeaveMember(href, "it has the UID of the to-do " + other->second);
                continue;
            }
            // A UID new to the list gets an identifier from claims, which must avoid every task
            // names_ already names.
            if (!names_.TaskOf(uid)) names_.Add(uid, claims.ClaimTask(project_.ID, list_.url, uid, names_));
            read.push_back({href, &member, std::move(fields.Value())});
        }
        for (const auto& [id, task] : ours_)
            if (!names_.NamesTask(id)) names_.Add(id, id);
        for (ReadMember& member : read) {
            TodoResult<TSFTask> task = TaskOfTodo(std::move(member.fields), project_.ID, names_);
            if (!task.Ok()) {
                LeaveMember(member.href, task.Error().message);
                continue;
            }
            const std::string id = task.Value().ID;
            // The text is moved out of changes, which holds it no longer.
            theirs_.emplace(id, ServerTodo{member.href, member.member->etag, std::move(member.member->text),
                                           std::move(task.Value())});
        }
        // A gone href is ignored when its task came back under another href in the same changes.
        for (const std::string& href : changes.gone)
            if (const auto known = byHref_.find(href); known != byHref_.end() && theirs_.count(known->second->task) == 0)
                goneTasks_.insert(known->second->task);
    }

    const ListState& list_;
    const TSFProject& project_;
    TodoNames names_;
    std::unordered_map<std::string, const TodoState*> byHref_;
    std::unordered_map<std::string, const TodoState*> byTask_;
    std::unordered_map<std::string, const TSFTask*> ours_;
    std::map<std::string, ServerTodo> theirs_;
    std::set<std::string> goneTasks_;
    std::set<std::string> blocked_;
    std::vector<QString> problems_;
};

std::string FormerParent(const TodoSides& sides) {
    // The parent is taken from the first side present, in the order ours, base, theirs; with no
    // side at all, the task sits under the project.
    if (sides.ours) return sides.ours->ParentID;
    if (sides.base) return sides.base->ParentID;
    if (sides.theirs) return sides.theirs->task.ParentID;
    return sides.projectId;
}

// Tasks whose parent does not stay move up (StrayTasks.h): a candidate
// with its merge, any other task of the list as a candidate of its own.
void MoveStrays(const ListPicture& picture, const std::string& projectId, const SyncClock& clock,
                std::vector<std::string>& tasks, std::vector<TodoSides>& sides) {
    std::unordered_map<std::string, std::size_t> candidateAt;
    for (std::size_t i = 0; i < tasks.size(); ++i) candidateAt.emplace(tasks[i], i);
    std::unordered_set<std::string> candidates(tasks.begin(), tasks.end());
    // Staying parents start from untouched tasks; a candidate whose merge survives adds its merged
    // parent, and one whose merge yields nothing is recorded as gone with its former parent.
    Parents staying = picture.UntouchedParents(candidates);
    Parents gone;
    for (const TodoSides& side : sides) {
        if (const std::optional<TSFTask> merged = MergedSides(side, clock)) {
            staying[side.taskId] = merged->ParentID;
        } else {
            gone[side.taskId] = FormerParent(side);
        }
    }
    for (const auto& [task, parent] : NewParentsOfStrays(projectId, staying, gone)) {
        // A task that is already a candidate reuses its index; a new one is appended, keeping
        // tasks and sides index for index.
        auto [at, fresh] = candidateAt.emplace(task, tasks.size());
        if (fresh) {
            tasks.push_back(task);
            sides.push_back(picture.SidesOf(task));
        }
        sides[at->second].newParent = parent;
    }
}

// The list's new entries: the settled to-dos' instead of their old ones.
std::vector<TodoState> NewEntries(const ListState& list, const std::vector<std::string>& tasks,
                                  std::vector<SettledTodo>& settled) {
    // A task settled without a problem has its old entry replaced by its new state, or removed
    // when it has none; a task with a problem keeps its old entry.
    std::unordered_set<std::string> settledTasks;
    for (std::size_t i = 0; i < tasks.size(); ++i)
        if (!settled[i].problem) settledTasks.insert(tasks[i]);
    std::vector<TodoState> entries;
    for (const TodoState& todo : list.todos)
        if (settledTasks.count(todo.task) == 0) entries.push_back(todo);
    for (std::size_t i = 0; i < tasks.size(); ++i)
        if (!settled[i].problem && settled[i].state) entries.push_back(std::move(*settled[i].state));
    return entries;
}

}  // namespace

bool ListHasLocalChanges(const TSFProject& project, const ListState& list) {
    // A differing count settles the question without any fingerprints.
    if (static_cast<std::size_t>(project.Tasks.Count()) != list.todos.size()) return true;
    std::unordered_map<std::string, const TodoState*> byTask;
    for (const TodoState& todo : list.todos) byTask.emplace(todo.task, &todo);
    for (int i = 0; i < project.Tasks.Count(); ++i) {
        const TSFTask& task = project.Tasks.Items(i);
        const auto known = byTask.find(task.ID);
        if (known == byTask.end() || known->second->fingerprint != TaskFingerprint(task, project.ID)) return true;
    }
    return false;
}

Async<SyncResult<ListOutcome>> SyncList(DavConnection& connection, const TSFProjectCollection& plan, ListState list,
                                        TaskListInfo shown, SyncClock clock, IdentifierClaims& claims) {
    const bool syncTokens = shown.syncTokens;
    SyncResult<ServerChanges> changes = co_await FetchServerChanges(connection, list, syncTokens);
    if (!changes.Ok()) co_return changes.Error();
    ListOutcome outcome;
    outcome.fetched = changes.Value().fetched;
    const TSFProject* project = ProjectOf(plan, list.projectId);
    // A list whose project is not in the plan comes back with its state unchanged and no changes.
    if (project == nullptr) {
        outcome.state = std::move(list);
        co_return outcome;
    }
    // The picture keeps references to list and to the fetched changes, so both must live until the
    // settling ends.
    const ListPicture picture(list, *project, changes.Value(), claims);
    std::vector<std::string> tasks = picture.Candidates();
    std::vector<TodoSides> sides;
    sides.reserve(tasks.size());
    for (const std::string& task : tasks) sides.push_back(picture.SidesOf(task));
    MoveStrays(picture, project->ID, clock, tasks, sides);
    outcome.problems = picture.Problems();

    const QUrl url(QString::fromStdString(list.url));
    // Sized after MoveStrays, which may have appended tasks.
    std::vector<SettledTodo> settled(tasks.size());
    std::optional<SyncError> failure;
    co_await ForEachAtOnce(static_cast<int>(tasks.size()), kWritesAtOnce, [&](int i) -> Async<bool> {
        SyncResult<SettledTodo> result = co_await SettleTodo(connection, url, std::move(sides[i]), clock, picture.Names());
        if (!result.Ok()) {
            // Whichever failing write set it last is returned; any failure discards the whole
            // outcome.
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
        // Maps href to ETag, the form TokenAfterOwnWrites reads.
        if (todo.written) written.insert(*todo.written);
    }
    outcome.state = list;
    outcome.state.todos = NewEntries(list, tasks, settled);
    // With a to-do left as it was, the next sync must hear of it again.
    outcome.state.ctag.clear();
    // With problems, the state keeps the old sync token too, so the next sync reads again from
    // there.
    if (!outcome.problems.empty()) co_return outcome;
    // Writes of the sync's own change the CTag to one not known here.
    if (written.empty()) outcome.state.ctag = shown.ctag.toStdString();
    outcome.state.syncToken = changes.Value().token;
    if (syncTokens && !written.empty()) {
        std::optional<std::string> after =
            co_await TokenAfterOwnWrites(connection, outcome.state, changes.Value().token, std::move(written));
        // When others also changed the list, or this cannot be told, the token from the fetch
        // stays, and the next sync sees the sync's own writes again.
        if (after) outcome.state.syncToken = *after;
    }
    co_return outcome;
}

}  // namespace fq::sync
