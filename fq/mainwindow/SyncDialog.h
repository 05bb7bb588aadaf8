#pragma once
// "Sync": the server, the user and the password (into the secret store,
// never a file), the server's task lists looked up, a list another user
// shares added by its address, the projects that sync, "Sync now" with its
// progress, and the last result. The settings go to the sync state file
// beside the plan.
#include <QDialog>
#include <QNetworkAccessManager>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CalendarDiscovery.h"
#include "PasswordStore.h"
#include "SyncState.h"
#include "uProject.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

namespace fq {

struct SyncDialogHost {
    // Starts a sync with the settings just saved (the projects newly ticked
    // get a task list). The dialog hears the end through SyncEnded.
    std::function<void()> syncNow;
    // How many requests the sync under way made, and how many to-dos it sent.
    std::function<std::pair<int, int>()> progress;
    // A password the store could not keep: used for the rest of this run.
    std::function<void(const QString& account, const QString& password)> keepForThisRun;
};

class TfrmSync : public QDialog {
    Q_OBJECT
public:
    TfrmSync(const TSFProjectCollection& plan, std::string stateFile, PasswordStore& passwords,
             QNetworkAccessManager& network, SyncDialogHost host, QWidget* parent = nullptr);
    ~TfrmSync() override;

    // The last result, shown until the next sync ends; the projects as the
    // sync left them.
    void SyncEnded(const QString& result, const TSFProjectCollection& plan);
    // A sync runs (one started elsewhere, too): busy until SyncEnded.
    void SyncStarted();

    QLineEdit* edtServer;
    QLineEdit* edtUser;
    QLineEdit* edtPassword;
    QPushButton* btnFindLists;
    QListWidget* lstLists;
    QLineEdit* edtSharedList;
    QPushButton* btnAddList;
    QListWidget* lstProjects;
    QPushButton* btnSyncNow;
    QProgressBar* prgBusy;
    QLabel* lblProgress;
    QLabel* lblResult;

private:
    void BuildControls();
    // The state file as it is now; false, said in the result, when it
    // cannot be read.
    bool ReloadState();
    // The plan's projects, those whose lists sync ticked.
    void ShowProjects(const TSFProjectCollection& plan);
    // The lists "Find Task Lists" found, then those added by their address.
    void ShowLists();
    // Saves the settings to the state file; false when it could not be
    // written (said in the result).
    bool StoreSettings();
    // Writes state_ to the state file; false, said in the result, when it
    // could not be written.
    bool SaveState();
    void SyncNowClicked();
    void FindListsClicked();
    void AddListClicked();
    void ShowProgress();

    std::string stateFile_;
    sync::SyncState state_;
    // Nothing until "Find Task Lists" has found them.
    std::optional<std::vector<sync::TaskListInfo>> foundLists_;
    PasswordStore& passwords_;
    QNetworkAccessManager& network_;
    SyncDialogHost host_;
    QTimer* progressTimer_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace fq
