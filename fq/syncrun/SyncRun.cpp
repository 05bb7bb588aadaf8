/*
 * Start copies the plan into a shared Run and asks SyncPasswords for the account's password; on
 * the answer, WithPassword builds a DavConnection and launches the engine on the copy, and Finish
 * hands the outcome to done. Both callbacks hold the Run by shared_ptr and test a weak_ptr to
 * alive_, which expires once this object is destroyed, so a late answer does not reach a destroyed
 * SyncRun.
 */
#include "SyncRun.h"

#include <utility>

#include "ItemCopies.h"

namespace fq {

// Everything one sync needs while it waits: kept both by running_ and by the pending callbacks.
struct SyncRun::Run {
    TSFProjectCollection plan;
    sync::SyncState state;
    sync::SyncClock clock;
    std::function<void(SyncRunResult)> done;
    std::unique_ptr<sync::DavConnection> connection;
};

namespace {

// Copies project by project and task by task, appending to the target, which is empty in Start, so
// the engine has a plan of its own while the live one changes.
void CopyPlan(const TSFProjectCollection& from, TSFProjectCollection& to) {
    for (int p = 0; p < from.Count(); ++p) {
        const TSFProject& project = from.Items(p);
        TSFProject& copy = to.Add();
        CopyProjectFields(project, copy);
        for (int t = 0; t < project.Tasks.Count(); ++t) CopyTask(project.Tasks.Items(t), copy.Tasks.Add());
    }
}

}  // namespace

QString SyncAccountOf(const sync::SyncState& state) {
    return QString::fromStdString(state.user) + QLatin1Char('@') + QString::fromStdString(state.server);
}

bool SyncIsSetUp(const sync::SyncState& state) { return !state.server.empty() && !state.user.empty(); }

SyncRun::SyncRun(QNetworkAccessManager& network, SyncPasswords& passwords, std::function<void(const QString&)> note)
    : network_(network), passwords_(passwords), note_(std::move(note)) {}

SyncRun::~SyncRun() { *alive_ = false; }

bool SyncRun::Start(const TSFProjectCollection& plan, sync::SyncState state, sync::SyncClock clock,
                    std::function<void(SyncRunResult)> done) {
    // running_ stays set from here until Finish, across both asynchronous steps.
    if (running_) return false;
    auto run = std::make_shared<Run>();
    CopyPlan(plan, run->plan);
    run->state = std::move(state);
    run->clock = clock;
    run->done = std::move(done);
    running_ = run;
    const QString account = SyncAccountOf(run->state);
    std::weak_ptr<bool> alive = alive_;
    passwords_.Obtain(account, [this, alive, run](const ObtainedPassword& obtained) {
        if (!alive.expired()) WithPassword(run, obtained);
    });
    return true;
}

sync::DavCounts SyncRun::Counts() const {
    // Also zero while the password is awaited, since the connection is made only once it arrives.
    return running_ && running_->connection ? running_->connection->Counts() : sync::DavCounts{};
}

void SyncRun::WithPassword(const std::shared_ptr<Run>& run, const ObtainedPassword& obtained) {
    if (!obtained.storeProblem.isEmpty())
        note_(QStringLiteral("The password could not be kept in the secret store: ") + obtained.storeProblem);
    // With no password the run ends as Unauthorized without any request to the server.
    if (!obtained.password) {
        Finish(sync::SyncError{sync::SyncFault::Unauthorized,
                               QStringLiteral("No password for %1 in the secret store: enter it in the Sync dialog, or give it "
                                              "with FQ --sync-settings --password-stdin.")
                                   .arg(SyncAccountOf(run->state))});
        return;
    }
    sync::DavAccount account{QUrl(QString::fromStdString(run->state.server)), QString::fromStdString(run->state.user),
                             *obtained.password,
                             QByteArray::fromHex(QByteArray::fromStdString(run->state.certificate))};
    run->connection = std::make_unique<sync::DavConnection>(network_, std::move(account));
    std::weak_ptr<bool> alive = alive_;
    sync::Launch<sync::SyncResult<sync::SyncReport>>(
        sync::SyncPlan(*run->connection, run->plan, run->state, run->clock),
        [this, alive, run](sync::SyncResult<sync::SyncReport> result) {
            if (alive.expired()) return;
            if (!result.Ok()) return Finish(result.Error());
            // Counts are read after the engine has ended, so they cover every request of this run.
            Finish(FinishedSync{std::move(result.Value()), run->connection->Counts()});
        });
}

// The run is over before done hears of it: done may start the next.
void SyncRun::Finish(SyncRunResult result) {
    // done is taken out of the Run first, so it survives running_.reset().
    const std::function<void(SyncRunResult)> done = std::move(running_->done);
    running_.reset();
    done(std::move(result));
}

}  // namespace fq
