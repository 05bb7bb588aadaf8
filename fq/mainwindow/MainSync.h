#pragma once
// What the main window keeps for the sync.
#include <QNetworkAccessManager>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AutoSync.h"
#include "SyncDialog.h"
#include "SyncPasswords.h"
#include "SyncRun.h"
#include "uMain.h"

namespace fq {

struct TfrmMain::SyncParts {
    SyncParts(PasswordStore& store, std::function<void(const QString&)> note);

    // Passwords typed in the dialog that no store could keep.
    QHash<QString, QString> typed;
    SyncPasswords passwords;
    SyncRun run;
    // Declared after the run, so that it goes first: its requests end, and
    // with them the sync's waiting, before the run goes.
    QNetworkAccessManager network;
    std::unique_ptr<AutoSync> automatic;
    // A sync that ended, until it is applied.
    std::optional<SyncRunResult> finished;
    bool startedFromDialog = false;
    TfrmSync* dialog = nullptr;
};

}  // namespace fq
