/*
 * Runs the asynchronous sync to its end inside a private event loop and returns the result it
 * reports.
 */
#include "BlockingSync.h"

#include <QEventLoop>

#include <optional>

namespace fq::sync {

SyncResult<SyncReport> SyncPlanAndWait(DavConnection& connection, const TSFProjectCollection& plan, SyncState state,
                                       SyncClock clock) {
    QEventLoop loop;
    std::optional<SyncResult<SyncReport>> result;
    Launch<SyncResult<SyncReport>>(SyncPlan(connection, plan, std::move(state), clock),
                                   [&](SyncResult<SyncReport> done) {
                                       result.emplace(std::move(done));
                                       loop.quit();
                                   });
    // Every request ends, at the latest after the connection's patience.
    if (!result) loop.exec();
    return std::move(*result);
}

}  // namespace fq::sync
