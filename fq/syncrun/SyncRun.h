#pragma once
// One sync of the plan with the server its state names: the password from
// the secret store, then the engine on a copy of the plan, so that the plan
// may change while the network is waited for. Nothing is applied here: the
// finished sync goes to its caller, who brings it into the plan as it is then.
#include <QNetworkAccessManager>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PlanSync.h"
#include "SyncPasswords.h"

namespace fq {

struct FinishedSync {
    sync::SyncReport report;
    // The requests it took; puts are the to-dos sent.
    sync::DavCounts counts;
};

using SyncRunResult = sync::SyncResult<FinishedSync>;

// The secret store's entry of the state's server and user: "user@server".
QString SyncAccountOf(const sync::SyncState& state);

// A state that names a server and a user: sync is set up.
bool SyncIsSetUp(const sync::SyncState& state);

class SyncRun {
public:
    // note hears what the log should keep (a password that could not be
    // stored). Both must outlive the run.
    SyncRun(QNetworkAccessManager& network, SyncPasswords& passwords, std::function<void(const QString&)> note);
    ~SyncRun();
    SyncRun(const SyncRun&) = delete;
    SyncRun& operator=(const SyncRun&) = delete;

    // Starts a sync; done hears its outcome later, from the event loop.
    // Only one runs at a time: Start while one runs is a mistake of the
    // caller's and is refused with false.
    bool Start(const TSFProjectCollection& plan, sync::SyncState state, sync::SyncClock clock,
               std::function<void(SyncRunResult)> done);
    bool Running() const { return running_ != nullptr; }
    // The requests so far of the sync under way; all zero between runs.
    sync::DavCounts Counts() const;

private:
    struct Run;
    void WithPassword(const std::shared_ptr<Run>& run, const ObtainedPassword& obtained);
    void Finish(SyncRunResult result);

    QNetworkAccessManager& network_;
    SyncPasswords& passwords_;
    std::function<void(const QString&)> note_;
    // Shared with the sync's own frame, which keeps the copy of the plan and
    // the connection for as long as it waits, whatever becomes of this object.
    std::shared_ptr<Run> running_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace fq
