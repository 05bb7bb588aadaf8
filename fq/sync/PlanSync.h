#pragma once
// The plan synced with a calendar server, two ways: each project that
// syncs is one task list; a list made on the server comes in as a new
// project; a project chosen to sync that has no list yet gets one
// (MKCALENDAR). The sync reads the plan and the state it is given and
// changes neither: what they should become comes back, for ApplySync, only
// when the sync succeeded as a whole. A sync that fails leaves the plan and
// the state as they were, and the next one starts again.
#include <QString>

#include <string>
#include <vector>

#include "Async.h"
#include "DavConnection.h"
#include "SyncError.h"
#include "SyncState.h"
#include "TodoSettling.h"
#include "uProject.h"

namespace fq::sync {

struct NewProject {
    std::string id;
    std::string name;
};

struct SyncReport {
    SyncState state;
    std::vector<NewProject> newProjects;
    std::vector<TaskChange> changes;
    // What was left for the next sync, and why; lists that stopped syncing.
    std::vector<QString> problems;
    int fetched = 0;
};

// The lists the server shows come from the calendar homes the state keeps,
// one request each, and are found anew only where a home moved; a list
// whose token or CTag the server shows unchanged, and whose project did
// not change, is not asked further. The projects the state says shall
// start syncing get a task list.
Async<SyncResult<SyncReport>> SyncPlan(DavConnection& connection, const TSFProjectCollection& plan, SyncState state,
                                       SyncClock clock);

// Brings the report's changes into the plan: new projects are added, each
// changed task merged into the plan's as it is now (the user may have
// changed it while the sync ran), so that neither side's change is lost; a
// subtask the user gave a task the sync deletes moves up to where that task
// stood. True when the plan changed.
bool ApplySync(const SyncReport& report, TSFProjectCollection& plan);

}  // namespace fq::sync
