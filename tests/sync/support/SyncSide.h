#pragma once
// One machine's side of a sync in a test: its plan, its sync state and its
// own network manager. A sync that succeeds is applied to the plan and the
// state, as the program does; one that fails leaves both as they were.
#include <QNetworkAccessManager>

#include <string>
#include <vector>

#include "PlanSync.h"

namespace fq::test {

class SyncSide {
public:
    explicit SyncSide(sync::DavAccount account, sync::DavLimits limits = {});

    TSFProjectCollection plan;
    sync::SyncState state;

    sync::SyncResult<sync::SyncReport> Sync(sync::SyncClock clock, std::vector<std::string> startSyncing = {});

    // The requests of the last sync.
    const sync::DavCounts& Counts() const { return counts_; }

private:
    QNetworkAccessManager manager_;
    sync::DavAccount account_;
    sync::DavLimits limits_;
    sync::DavCounts counts_;
};

}  // namespace fq::test
