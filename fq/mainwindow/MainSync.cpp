// The main window's sync: the dialog, the automatic sync, the status bar's line.
#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTime>

#include <ctime>
#include <memory>
#include <utility>

#include "CertificateDigest.h"
#include "Dialogs.h"
#include "ErrorLog.h"
#include "MainSync.h"
#include "SaveFailureNotice.h"
#include "SyncApply.h"
#include "SyncSetUpCheck.h"

namespace fq {

// The password lookup answers only from the passwords typed in the dialog; an account with none
// typed gets no password. The lambda reads typed through this, and typed is declared first, so it
// is built before passwords.
TfrmMain::SyncParts::SyncParts(PasswordStore& store, std::function<void(const QString&)> note)
    : passwords(store, [this](const QString& account) -> std::optional<QString> {
          if (const auto found = typed.constFind(account); found != typed.constEnd()) return *found;
          return std::nullopt;  // never asked from a timer: the dialog takes it
      }),
      run(network, passwords, std::move(note)) {}

// The status label is added even without a password store. In that case sync_ stays null, so
// AutomaticSync() returns null and SyncWaits() returns false, and no automatic sync is ever built
// to call StartSync.
void TfrmMain::BuildSync() {
    lblSync = new QLabel(this);
    lblSync->setObjectName(QStringLiteral("lblSync"));
    statusBar()->addPermanentWidget(lblSync);
    if (services_.passwords == nullptr) {
        Actions.actSync->setEnabled(false);
        return;
    }
    sync_ = std::make_unique<SyncParts>(*services_.passwords,
                                        [](const QString& note) { ReportError(note.toStdString()); });
    // The set-up check is held in a shared pointer, so every copy of this callable uses one and
    // the same check.
    sync_->automatic = std::make_unique<AutoSync>([this] { StartSync(); }, [this, check = std::make_shared<SyncSetUpCheck>()] {
        return check->IsSetUp(SyncStateFile());
    });
}

AutoSync* TfrmMain::AutomaticSync() { return sync_ ? sync_->automatic.get() : nullptr; }

std::string TfrmMain::SyncStateFile() const { return sync::SyncStateFileOf(manager_.FileName); }

// At most one sync dialog is open at a time, and none when sync_ is null. The host lets the dialog
// request a sync, read the request and PUT counts, and keep a typed password for the lookup.
void TfrmMain::actSyncExecute() {
    if (!sync_ || sync_->dialog != nullptr) return;
    SyncDialogHost host{
        [this] {
            sync_->startedFromDialog = true;
            sync_->automatic->Request();
        },
        [this] {
            const sync::DavCounts counts = sync_->run.Counts();
            return std::pair{counts.requests, counts.puts};
        },
        [this](const QString& account, const QString& password) { sync_->typed.insert(account, password); }};
    TfrmSync dialog(manager_.Projects, SyncStateFile(), *services_.passwords, sync_->network, std::move(host), this);
    // A new dialog shows a sync already under way and the status bar's last line.
    if (sync_->run.Running()) dialog.SyncStarted();
    if (!lblSync->text().isEmpty()) dialog.lblResult->setText(lblSync->text());
    // The pointer is valid only while the local dialog runs modally. It is cleared right after, so
    // nothing reaches a destroyed dialog.
    sync_->dialog = &dialog;
    services_.dialogs.RunModal(dialog);
    sync_->dialog = nullptr;
    sync_->startedFromDialog = false;
}

void TfrmMain::StartSync() {
    // An unreadable state file ends the sync through SyncDone, the same path a failed run takes.
    sync::SyncResult<sync::SyncState> state = sync::LoadSyncState(SyncStateFile());
    if (!state.Ok()) {
        sync_->finished.emplace(state.Error());
        return SyncDone();
    }
    if (sync_->dialog != nullptr) sync_->dialog->SyncStarted();
    const std::time_t now = std::time(nullptr);
    sync_->run.Start(manager_.Projects, std::move(state.Value()), {now, now}, [this](SyncRunResult result) {
                         sync_->finished.emplace(std::move(result));
                         SyncDone();
                     });
}

// Failures are cleared at once. A success stays in finished until it is applied: now if
// MayApplySync allows it, or later through ScheduleWhenIdle, whose SyncWaits check leads
// RunWhenIdle to ApplyWaitingSync.
void TfrmMain::SyncDone() {
    if (!sync_->finished->Ok()) {
        const sync::SyncError error = sync_->finished->Error();
        sync_->finished.reset();
        // The certificate is offered only for a sync started from the open dialog, and only when
        // the error carries a digest. Other failures reach the status line and the log.
        if (error.fault == sync::SyncFault::UntrustedCertificate && sync_->dialog != nullptr &&
            sync_->startedFromDialog && !error.certificateDigest.isEmpty())
            return AcceptCertificate(error.certificateDigest);
        ShowSyncResult(SyncFailedLine(error));
        ReportError(SyncFailedLine(error).toStdString());
        sync_->automatic->Finished();
        return;
    }
    if (MayApplySync()) return ApplyWaitingSync();
    ScheduleWhenIdle();
}

// Asked once: accepted, the digest is kept in the state and the sync runs again.
void TfrmMain::AcceptCertificate(const QByteArray& digest) {
    const QString question =
        QStringLiteral("The server's certificate is not trusted by this system.\n\nSHA-256 fingerprint:\n%1\n\n"
                       "Trust this certificate for this server?")
            .arg(FingerprintOf(digest));
    // An unreadable state file is reported the same way as a refused certificate.
    sync::SyncResult<sync::SyncState> state = sync::LoadSyncState(SyncStateFile());
    if (!state.Ok() || !services_.dialogs.Confirm(sync_->dialog, QStringLiteral("Certificate"), question)) {
        ShowSyncResult(QStringLiteral("Sync failed: the server's certificate was not accepted."));
        sync_->automatic->Finished();
        return;
    }
    // The digest is kept as hex text in the state. It is saved before the sync starts again.
    state.Value().certificate = digest.toHex().toStdString();
    if (const std::optional<sync::SyncError> failure = sync::SaveSyncState(state.Value(), SyncStateFile())) {
        ShowSyncResult(SyncFailedLine(*failure));
        ReportError(failure->message.toStdString());
        sync_->automatic->Finished();
        return;
    }
    StartSync();
}

// This is true only for a successful result not yet applied.
bool TfrmMain::SyncWaits() const { return sync_ && sync_->finished && sync_->finished->Ok(); }

// The sync dialog keeps no part of the plan: a sync may be applied under it.
bool TfrmMain::MayApplySync() const {
    // No command may be busy, and no popup may be open. The only modal widget allowed is the sync
    // dialog.
    const QWidget* modal = QApplication::activeModalWidget();
    return busy_ == 0 && (modal == nullptr || (sync_->dialog != nullptr && modal == sync_->dialog)) &&
           QApplication::activePopupWidget() == nullptr;
}

void TfrmMain::ApplyWaitingSync() {
    // finished is emptied before the plan is applied and saved, so SyncWaits is already false
    // during both.
    const FinishedSync finished = std::move(sync_->finished->Value());
    sync_->finished.reset();
    PlanMayChange();
    const AppliedSync applied = ApplyFinishedSync(finished.report, manager_.Projects, services_.marker);
    ReportMarkingFailures(applied.markingFailures);
    for (const QString& problem : finished.report.problems) ReportError(problem.toStdString());
    // SavePlan skips AutomaticSync()->Saved() while this is set, so the sync's own save is not
    // reported to the automatic sync.
    savingSync_ = true;
    const std::optional<SaveFailure> failure = SavePlan();
    savingSync_ = false;
    if (failure) {
        // The state stays as it was: the next sync merges these again.
        ShowSyncResult(QStringLiteral("Sync failed: ") + QString::fromStdString(SaveFailureText(*failure)));
    } else if (const std::optional<sync::SyncError> stateFailure =
                   sync::SaveSyncState(finished.report.state, SyncStateFile())) {
        ShowSyncResult(SyncFailedLine(*stateFailure));
        ReportError(stateFailure->message.toStdString());
    } else {
        ShowSyncResult(SyncSucceededLine(finished, QTime::currentTime()));
    }
    // The icons and views are refreshed only when the sync changed the plan.
    if (applied.planChanged) {
        services_.marker.RefreshScreenIcons();
        RefillViews();
    }
    // The automatic sync is told the sync finished on every path, whether the save worked or
    // failed.
    sync_->automatic->Finished();
}

// An open sync dialog gets the same line as the status bar, together with the projects.
void TfrmMain::ShowSyncResult(const QString& line) {
    lblSync->setText(line);
    if (sync_->dialog != nullptr) sync_->dialog->SyncEnded(line, manager_.Projects);
}

}  // namespace fq
