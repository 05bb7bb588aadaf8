/*
 * Runs one sync from the command line, with no window. It loads the plan and its sync state, then
 * runs the sync and waits for it on a local event loop. It then applies the outcome to the plan
 * and the folder markers, and saves the plan and then the state. Messages go to errors and the
 * success line to out. The exit code is 2 when the sync cannot start, 1 when the run fails, 3 when
 * a save fails, and 0 otherwise.
 */
#include "SyncCommand.h"

#include <QEventLoop>
#include <QNetworkAccessManager>

#include <ctime>
#include <exception>
#include <optional>

#include "CertificateDigest.h"
#include "ErrorLog.h"
#include "SaveFailureNotice.h"
#include "PlanStore.h"
#include "SyncApply.h"
#include "SyncRun.h"
#include "uMain.h"

namespace fq {

int RunSyncCommand(std::ostream& out, std::ostream& errors, PasswordStore& passwords, FolderMarker& marker) {
    TSFProjectManager plan;
    PlanStore store(plan, [&errors](const std::string& message) { errors << message << '\n'; });
    std::string stateFile;
    try {
        plan.FileName = ProjectFilePath();
        store.Load();
        stateFile = sync::SyncStateFileOf(plan.FileName);
    } catch (const ProjectFileError&) {
        return 2;  // the store has said why
    } catch (const std::exception& error) {
        errors << error.what() << '\n';
        return 2;
    }
    sync::SyncResult<sync::SyncState> state = sync::LoadSyncState(stateFile);
    if (!state.Ok()) {
        errors << state.Error().message.toStdString() << '\n';
        return 2;
    }
    if (!SyncIsSetUp(state.Value())) {
        errors << "Sync is not set up: choose the server, the user and the projects in FQ's Sync dialog, or with "
                  "FQ --sync-settings (FQ --help tells how), first.\n";
        return 2;
    }

    // The asking function answers nothing to every request, so no password is ever asked for while
    // the command runs.
    SyncPasswords asked(passwords, [](const QString&) { return std::optional<QString>(); });
    QNetworkAccessManager network;
    SyncRun run(network, asked, [&errors](const QString& note) { errors << note.toStdString() << '\n'; });
    const std::time_t now = std::time(nullptr);
    std::optional<SyncRunResult> result;
    QEventLoop loop;
    // The callback may come before Start returns. A quit before exec has no effect, so the loop is
    // only entered while no result has arrived.
    run.Start(plan.Projects, state.Value(), {now, now}, [&](SyncRunResult done) {
        result.emplace(std::move(done));
        loop.quit();
    });
    // Every request ends, at the latest after the connection's patience.
    if (!result) loop.exec();
    if (!result->Ok()) {
        const QString line = SyncFailedLine(result->Error());
        ReportError(line.toStdString());
        errors << line.toStdString() << '\n';
        // The command that trusts the certificate is printed only when the failure carries the
        // certificate's digest.
        if (result->Error().fault == sync::SyncFault::UntrustedCertificate && !result->Error().certificateDigest.isEmpty())
            errors << "To trust this certificate: FQ --sync-settings --accept-certificate "
                   << FingerprintOf(result->Error().certificateDigest).toStdString() << '\n';
        return 1;
    }

    const FinishedSync& finished = result->Value();
    const AppliedSync applied = ApplyFinishedSync(finished.report, plan.Projects, marker);
    for (const MarkingFailure& failure : applied.markingFailures.Items())
        errors << "Not marked: " << failure.folder << ": " << failure.cause << '\n';
    ReportMarkingFailures(applied.markingFailures);
    for (const QString& problem : finished.report.problems) errors << problem.toStdString() << '\n';
    // The plan is saved before the sync state, so a failed plan save leaves the sync state on disk
    // as it was.
    if (const SaveOutcome saved = store.Save(); saved.failure) {
        errors << SaveFailureText(*saved.failure) << '\n';
        return 3;
    }
    if (const std::optional<sync::SyncError> failure = sync::SaveSyncState(finished.report.state, stateFile)) {
        errors << failure->message.toStdString() << '\n';
        return 3;
    }
    // Icons on screen are refreshed only when applying the sync changed the plan.
    if (applied.planChanged) marker.RefreshScreenIcons();
    out << SyncSucceededLine(finished, QTime::currentTime()).toStdString() << '\n';
    return 0;
}

}  // namespace fq
