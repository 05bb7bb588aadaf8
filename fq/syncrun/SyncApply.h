#pragma once
// A finished sync brought into the plan as it is now, and the folders of
// the tasks it added, changed or removed marked as the commands mark them.
#include <QString>
#include <QTime>

#include "FolderMarker.h"
#include "SyncRun.h"

namespace fq {

struct AppliedSync {
    bool planChanged = false;
    MarkingFailures markingFailures;
};

// Only folders that are directories on this machine are marked: the paths
// of a task that came from the server may name anything, a link included,
// and a link is never followed.
AppliedSync ApplyFinishedSync(const sync::SyncReport& report, TSFProjectCollection& plan, FolderMarker& marker);

// "Synced 12:04 — 3 received, 1 sent", and what was left for the next
// sync: "; 2 left for the next sync: <the first's reason>".
QString SyncSucceededLine(const FinishedSync& finished, QTime at);
// "Sync failed: <why>".
QString SyncFailedLine(const sync::SyncError& error);

}  // namespace fq
