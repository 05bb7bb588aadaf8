/*
 * Runs one sync for a test's side and copies the outcome into plan and state only when it
 * succeeds.
 */
#include "SyncSide.h"

#include "BlockingSync.h"

namespace fq::test {

SyncSide::SyncSide(sync::DavAccount account, sync::DavLimits limits)
    : account_(std::move(account)), limits_(limits) {}

sync::SyncResult<sync::SyncReport> SyncSide::Sync(sync::SyncClock clock, std::vector<std::string> startSyncing) {
    sync::DavAccount account = account_;
    // When the account carries no certificate, the one remembered in the state, stored as hex, is
    // accepted.
    if (account.acceptedCertificate.isEmpty())
        account.acceptedCertificate = QByteArray::fromHex(QByteArray::fromStdString(state.certificate));
    sync::DavConnection connection(manager_, account, limits_);
    // The sync gets a copy, so the projects added here, and anything a failed sync changed, never
    // reach state.
    sync::SyncState asked = state;
    for (std::string& project : startSyncing) asked.startSyncing.push_back(std::move(project));
    sync::SyncResult<sync::SyncReport> result = sync::SyncPlanAndWait(connection, plan, std::move(asked), clock);
    // Counts are kept even when the sync fails.
    counts_ = connection.Counts();
    if (result.Ok()) {
        sync::ApplySync(result.Value(), plan);
        state = result.Value().state;
    }
    return result;
}

}  // namespace fq::test
