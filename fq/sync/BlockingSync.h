#pragma once
// A sync run to its end before the call returns, for a run from the command
// line: it waits in an event loop of its own. Never on a window's thread.
#include "PlanSync.h"

namespace fq::sync {

SyncResult<SyncReport> SyncPlanAndWait(DavConnection& connection, const TSFProjectCollection& plan, SyncState state,
                                       SyncClock clock);

}  // namespace fq::sync
