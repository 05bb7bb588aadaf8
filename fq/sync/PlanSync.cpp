/*
 * Runs one sync of a plan against the server, and later brings its outcome into the plan. SyncPlan
 * first gathers the task lists shown: from the kept homes, else by discovery, then each list added
 * by address. It makes a list for each project waiting to start, and MatchLists drops lists whose
 * project or collection is gone and takes new ones in as projects. Each list that changed on
 * either side is then synced, several at once, and the outcomes are gathered in the lists' order
 * into a SyncReport that holds its own copy of the state. ApplySync adds the new projects, merges
 * each task change into the plan as it stands, then moves up subtasks left under deleted tasks.
 */
#include "PlanSync.h"

#include <QUrl>

#include <algorithm>
#include <utility>
#include <map>
#include <optional>

#include "AsyncBatch.h"
#include "CalendarDiscovery.h"
#include "DavXml.h"
#include "ItemCopies.h"
#include "ListSync.h"
#include "StrayTasks.h"
#include "TaskCopy.h"
#include "TaskMerge.h"

namespace fq::sync {
namespace {

// Sent with MKCALENDAR, whose body is XML.
const DavHeaders kXmlBody = {{"Content-Type", "application/xml; charset=utf-8"}};

bool HasProject(const TSFProjectCollection& plan, const std::string& id) {
    for (int i = 0; i < plan.Count(); ++i)
        if (plan.Items(i).ID == id) return true;
    return false;
}

// Addresses match only when their texts are equal.
const TaskListInfo* ListInfoAt(const std::vector<TaskListInfo>& lists, const std::string& url) {
    for (const TaskListInfo& list : lists)
        if (list.url.toString().toStdString() == url) return &list;
    return nullptr;
}

// The last segment of the list's path: the project's identifier, when the
// list was made for a project of a plan.
std::string LastSegment(const QUrl& url) {
    // Empty segments are skipped, so a trailing slash does not leave an empty last segment; the
    // segment is then percent-decoded.
    QStringList segments = url.path().split('/', Qt::SkipEmptyParts);
    return segments.isEmpty() ? std::string() : QUrl::fromPercentEncoding(segments.last().toUtf8()).toStdString();
}

bool Holds(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Lists that no longer have their project, or whose collection is gone,
// stop syncing; lists new on the server come in as projects.
void MatchLists(const TSFProjectCollection& plan, const std::vector<TaskListInfo>& lists, IdentifierClaims& claims,
                SyncReport& report) {
    SyncState& state = report.state;
    // A list whose project was deleted goes into declinedLists, so that the loop below does not
    // take it in again as a new project. A list whose collection is gone also leaves addedLists,
    // so later syncs stop fetching it by address.
    std::erase_if(state.lists, [&](const ListState& list) {
        if (!HasProject(plan, list.projectId)) {
            report.problems.push_back(QString::fromStdString("The project of the task list " + list.url +
                                                             " was deleted: the list no longer syncs."));
            state.declinedLists.push_back(list.url);
            return true;
        }
        if (ListInfoAt(lists, list.url) == nullptr) {
            report.problems.push_back(QString::fromStdString("The task list " + list.url +
                                                             " is gone from the server, or no longer shown to you: "
                                                             "its project no longer syncs."));
            std::erase(state.addedLists, list.url);
            return true;
        }
        return false;
    });
    for (const TaskListInfo& info : lists) {
        const std::string url = info.url.toString().toStdString();
        // Lists the state already syncs, and lists declined, are skipped.
        if (state.ListAt(url) != nullptr || Holds(state.declinedLists, url)) continue;
        // A list outside the homes is kept in addedLists, so that FindShownLists fetches it by its
        // address in later syncs.
        if (info.outsideHomes && !Holds(state.addedLists, url)) state.addedLists.push_back(url);
        // The identifier comes from claims, offered the last segment of the path. Only one the
        // plan lacks becomes a new project, named by the display name, else by that segment.
        const std::string id = claims.ClaimProject(url, LastSegment(info.url));
        if (!HasProject(plan, id))
            report.newProjects.push_back(
                {id, info.displayName.isEmpty() ? LastSegment(info.url) : info.displayName.toStdString()});
        // Its token, CTag and to-dos start empty.
        state.lists.push_back({id, url, {}, {}, {}});
    }
}

// The task lists the server shows the user: the homes the state keeps
// listed at once, else found anew; then each list added by its address.
struct ShownLists {
    std::vector<QUrl> homes;
    std::vector<TaskListInfo> lists;
};

Async<SyncResult<ShownLists>> FindShownLists(DavConnection& connection, const SyncState& state) {
    ShownLists shown;
    for (const std::string& home : state.homes) shown.homes.emplace_back(QString::fromStdString(home));
    std::optional<std::vector<TaskListInfo>> listed;
    // listed stays empty when the state keeps no homes or ListHomes gives none. Only then is
    // discovery run, and its homes replace the kept ones.
    if (!shown.homes.empty()) {
        SyncResult<std::optional<std::vector<TaskListInfo>>> homes = co_await ListHomes(connection, shown.homes);
        if (!homes.Ok()) co_return homes.Error();
        listed = std::move(homes.Value());
    }
    if (!listed) {
        SyncResult<Discovery> discovery = co_await Discover(connection);
        if (!discovery.Ok()) co_return discovery.Error();
        shown.homes = std::move(discovery.Value().homes);
        listed = std::move(discovery.Value().lists);
    }
    shown.lists = std::move(*listed);
    // An added list already among those listed is not fetched again. One the server no longer
    // shows gives an empty result and is left out, which MatchLists then reports as gone.
    for (const std::string& url : state.addedLists) {
        if (ListInfoAt(shown.lists, url) != nullptr) continue;
        SyncResult<std::optional<TaskListInfo>> added =
            co_await FindTaskList(connection, QUrl(QString::fromStdString(url)));
        if (!added.Ok()) co_return added.Error();
        if (added.Value()) shown.lists.push_back(std::move(*added.Value()));
    }
    co_return shown;
}

// A task list made for the project; its address. One made before (by a
// sync that ended before its state was saved) is taken as it is.
Async<SyncResult<TaskListInfo>> MakeTaskList(DavConnection& connection, QUrl home, const TSFProject& project,
                                             const std::vector<TaskListInfo>& shown) {
    TaskListInfo info;
    // The address is the home with the project's identifier and a slash: a home ending in /u/ and
    // a project p7 give /u/p7/.
    info.url = home.resolved(QUrl(QString::fromStdString(project.ID) + "/"));
    info.displayName = QString::fromStdString(project.ProjectName);
    // A list already shown at that address is taken as made, so a sync repeated after a failure
    // does not send MKCALENDAR twice.
    if (const TaskListInfo* made = ListInfoAt(shown, info.url.toString().toStdString())) co_return *made;
    SyncResult<DavReply> reply =
        co_await connection.Send("MKCALENDAR", info.url, TaskListCreationBody(info.displayName), kXmlBody);
    if (!reply.Ok()) co_return reply.Error();
    // Only 201 counts as made; any other status, even another 2xx, is Refused.
    if (reply.Value().status != 201)
        co_return SyncError{SyncFault::Refused, QString::fromStdString("no task list could be made for the project \"" +
                                                                       project.ProjectName + "\": ") +
                                                    Described(reply.Value().status, info.url)};
    info.syncTokens = true;
    co_return info;
}

// The list changed on neither side since its last sync: the server shows
// the token or the CTag the state keeps, and every task of the project is
// as last synced.
bool Unchanged(const TaskListInfo& info, const ListState& list, const TSFProjectCollection& plan) {
    // A token or a CTag must match and be non-empty. An empty one on the server never counts as
    // unchanged, even when the state's is empty too.
    const bool sameOnServer = (!info.syncToken.isEmpty() && info.syncToken.toStdString() == list.syncToken) ||
                              (!info.ctag.isEmpty() && info.ctag.toStdString() == list.ctag);
    if (!sameOnServer) return false;
    // A list whose project is not in the collection given counts as changed.
    for (int i = 0; i < plan.Count(); ++i)
        if (plan.Items(i).ID == list.projectId) return !ListHasLocalChanges(plan.Items(i), list);
    return false;
}

TSFProject* FindProject(TSFProjectCollection& plan, const std::string& id) {
    for (int i = 0; i < plan.Count(); ++i)
        if (plan.Items(i).ID == id) return &plan.Items(i);
    return nullptr;
}

int FindTask(const TSFProject& project, const std::string& id) {
    for (int i = 0; i < project.Tasks.Count(); ++i)
        if (project.Tasks.Items(i).ID == id) return i;
    return -1;
}

// gone hears each task deleted here, with its parent.
bool ApplyChange(const TaskChange& change, TSFProjectCollection& plan, Parents& gone) {
    TSFProject* project = FindProject(plan, change.projectId);
    if (project == nullptr) return false;
    const std::string& id = change.after ? change.after->ID : change.before->ID;
    const int index = FindTask(*project, id);
    if (index < 0) {
        // Deleted in the plan while the sync ran: that stays.
        if (change.before || !change.after) return false;
        // A task new from the server is copied into a fresh task of the project.
        CopyTask(*change.after, project->Tasks.Add());
        return true;
    }
    TSFTask& live = project->Tasks.Items(index);
    // Base, the plan's task as it is now, and the sync's version go in that order; a missing side
    // is passed as nullptr.
    const std::optional<TSFTask> merged = MergeTask(change.before ? &*change.before : nullptr, &live,
                                                    change.after ? &*change.after : nullptr, LaterSide::Ours,
                                                    change.projectId);
    if (!merged) {
        // The deleted task's parent is kept, so that MoveStrays can lift its subtasks to it
        // afterwards.
        gone.emplace(id, live.ParentID);
        project->Tasks.Delete(index);
    } else {
        CopyTask(*merged, live);
    }
    return true;
}

// A task the user gave a subtask while the sync deleted it leaves that
// subtask in sight: it moves up (StrayTasks.h). True when one moved.
bool MoveStrays(TSFProject& project, const Parents& gone) {
    Parents staying;
    // Built after every change of the project is applied, so it holds only the tasks that are
    // left.
    for (int i = 0; i < project.Tasks.Count(); ++i) staying.emplace(project.Tasks.Items(i).ID, project.Tasks.Items(i).ParentID);
    const Parents moved = NewParentsOfStrays(project.ID, staying, gone);
    for (int i = 0; i < project.Tasks.Count(); ++i)
        if (const auto move = moved.find(project.Tasks.Items(i).ID); move != moved.end())
            project.Tasks.Items(i).ParentID = move->second;
    return !moved.empty();
}

}  // namespace

Async<SyncResult<SyncReport>> SyncPlan(DavConnection& connection, const TSFProjectCollection& plan, SyncState state,
                                       SyncClock clock) {
    SyncResult<ShownLists> shown = co_await FindShownLists(connection, state);
    if (!shown.Ok()) co_return shown.Error();
    SyncReport report;
    report.state = std::move(state);
    report.state.server = connection.Account().server.toString().toStdString();
    report.state.user = connection.Account().user.toStdString();
    report.state.homes.clear();
    for (const QUrl& home : shown.Value().homes) report.state.homes.push_back(home.toString().toStdString());
    std::vector<TaskListInfo>& lists = shown.Value().lists;

    // Named, not a temporary: GCC 12 does not keep a range's temporary in
    // the coroutine's frame across a wait.
    const std::vector<std::string> starting = std::exchange(report.state.startSyncing, {});
    // startSyncing is emptied in the report's state. A project gone from the plan, or one that
    // already has a list, is dropped from it with no list made.
    for (const std::string& projectId : starting) {
        const TSFProject* project = nullptr;
        for (int i = 0; i < plan.Count(); ++i)
            if (plan.Items(i).ID == projectId) project = &plan.Items(i);
        if (project == nullptr || report.state.ListOfProject(projectId) != nullptr) continue;
        // Each list is made under the first home, one after another; a failure ends the whole sync
        // before anything is applied.
        SyncResult<TaskListInfo> made = co_await MakeTaskList(connection, shown.Value().homes.front(), *project, lists);
        if (!made.Ok()) co_return made.Error();
        const std::string url = made.Value().url.toString().toStdString();
        // A project chosen to sync again takes its list's address out of declinedLists.
        std::erase(report.state.declinedLists, url);
        report.state.lists.push_back({projectId, url, {}, {}, {}});
        // The made list joins those shown, so MatchLists does not drop it as gone.
        if (ListInfoAt(lists, url) == nullptr) lists.push_back(std::move(made.Value()));
    }
    IdentifierClaims claims(plan, report.state);
    MatchLists(plan, lists, claims, report);

    // New projects are empty in the plan until applied: their lists sync
    // against a plan that holds them.
    TSFProjectCollection withNew;
    // Only the identifiers of the empty projects are set.
    for (const NewProject& added : report.newProjects) withNew.Add().ID = added.id;
    std::vector<ListState>& states = report.state.lists;
    // One slot per list; a slot stays empty for a list skipped as unchanged.
    std::vector<std::optional<SyncResult<ListOutcome>>> outcomes(states.size());
    co_await ForEachAtOnce(static_cast<int>(states.size()), connection.Limits().listsAtOnce, [&](int i) -> Async<bool> {
        // Every list left in the state is among those shown: MatchLists dropped the others, and a
        // made list was added to lists.
        const TaskListInfo& info = *ListInfoAt(lists, states[i].url);
        const TSFProjectCollection& side = HasProject(plan, states[i].projectId) ? plan : withNew;
        if (Unchanged(info, states[i], side)) co_return true;
        outcomes[i] = co_await SyncList(connection, side, states[i], info, clock, claims);
        co_return outcomes[i]->Ok();
    });
    // In the lists' order, whichever ended first: the same sync reports alike.
    for (std::size_t i = 0; i < states.size(); ++i) {
        // An unchanged list keeps its state as it was.
        if (!outcomes[i]) continue;
        // The first failed list in order ends the sync, so no other outcome reaches the report.
        if (!outcomes[i]->Ok()) co_return outcomes[i]->Error();
        ListOutcome& outcome = outcomes[i]->Value();
        // The list's new state replaces the old one in the report's own copy of the state.
        states[i] = std::move(outcome.state);
        report.fetched += outcome.fetched;
        for (TaskChange& change : outcome.changes) report.changes.push_back(std::move(change));
        for (QString& problem : outcome.problems) report.problems.push_back(std::move(problem));
    }
    co_return report;
}

bool ApplySync(const SyncReport& report, TSFProjectCollection& plan) {
    bool changed = false;
    for (const NewProject& added : report.newProjects) {
        // A project already in the plan, for example added while the sync ran, is not added twice.
        if (HasProject(plan, added.id)) continue;
        TSFProject& project = plan.Add();
        project.Initialize();
        project.ID = added.id;
        project.ProjectName = added.name;
        changed = true;
    }
    // Deleted tasks are gathered per project across all changes, so strays are moved once per
    // project, after every change is in.
    std::map<std::string, Parents> goneByProject;
    for (const TaskChange& change : report.changes)
        changed = ApplyChange(change, plan, goneByProject[change.projectId]) || changed;
    for (const auto& [projectId, gone] : goneByProject)
        if (TSFProject* project = FindProject(plan, projectId); project != nullptr && !gone.empty())
            changed = MoveStrays(*project, gone) || changed;
    return changed;
}

}  // namespace fq::sync
