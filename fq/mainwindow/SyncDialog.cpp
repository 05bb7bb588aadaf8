/*
 * The Sync dialog shows the server, the user and the projects that sync from the state file, and
 * the task lists found on the server or added by address. Each change re-reads the state file into
 * state_, applies itself and writes the file back, so a sync that rewrote the file meanwhile keeps
 * its lists, tokens and copies. Sync Now stores the settings, shows the dialog busy, hands a typed
 * password to the secret store and then asks the host to sync; the host reports the end through
 * SyncEnded. Answers that come later, from the store or the list lookup, first check a weak
 * pointer to alive_, which expires with the dialog.
 */
#include "SyncDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "DavAddress.h"
#include "SyncRun.h"
#include "SyncSettings.h"

namespace fq {
namespace {

// The progress label is refreshed every 250 ms, four times a second, while a sync runs.
constexpr int kProgressEveryMs = 250;

// Compares exact text, so an added address counts as found only when it equals a found list's URL
// string character for character; such a list is shown once, among the found ones.
bool IsFound(const std::vector<sync::TaskListInfo>& found, const std::string& url) {
    return std::any_of(found.begin(), found.end(),
                       [&](const sync::TaskListInfo& list) { return list.url.toString().toStdString() == url; });
}

}  // namespace

// The plan is only read here to list its projects; the dialog keeps no reference to it.
TfrmSync::TfrmSync(const TSFProjectCollection& plan, std::string stateFile, PasswordStore& passwords,
                   QNetworkAccessManager& network, SyncDialogHost host, QWidget* parent)
    : QDialog(parent), stateFile_(std::move(stateFile)), passwords_(passwords), network_(network),
      host_(std::move(host)) {
    setWindowTitle(QStringLiteral("Sync"));
    // The controls must exist before ReloadState, which writes a read failure into lblResult.
    BuildControls();
    // When the state file cannot be read, the fields stay empty, the reason stays in lblResult,
    // and the projects are ticked from state_ as default-constructed.
    if (ReloadState()) {
        edtServer->setText(QString::fromStdString(state_.server));
        edtUser->setText(QString::fromStdString(state_.user));
    }
    ShowLists();
    ShowProjects(plan);
    // Created here but only started by SyncStarted and stopped by SyncEnded.
    progressTimer_ = new QTimer(this);
    progressTimer_->setInterval(kProgressEveryMs);
    connect(progressTimer_, &QTimer::timeout, this, &TfrmSync::ShowProgress);
}

// Callbacks hold weak pointers to alive_ and check expired(), which becomes true once the dialog
// and its alive_ are destroyed.
TfrmSync::~TfrmSync() { *alive_ = false; }

void TfrmSync::BuildControls() {
    edtServer = new QLineEdit;
    edtServer->setPlaceholderText(QStringLiteral("https://host/remote.php/dav or http://host:5232/"));
    edtUser = new QLineEdit;
    edtPassword = new QLineEdit;
    edtPassword->setEchoMode(QLineEdit::Password);
    edtPassword->setPlaceholderText(QStringLiteral("kept in the desktop's secret store"));
    btnFindLists = new QPushButton(QStringLiteral("Find Task Lists"));
    lstLists = new QListWidget;
    lstLists->setMaximumHeight(80);
    edtSharedList = new QLineEdit;
    edtSharedList->setPlaceholderText(QStringLiteral("the address of another user's task list"));
    btnAddList = new QPushButton(QStringLiteral("Add"));
    auto* sharedList = new QHBoxLayout;
    sharedList->addWidget(edtSharedList);
    sharedList->addWidget(btnAddList);
    lstProjects = new QListWidget;
    btnSyncNow = new QPushButton(QStringLiteral("Sync Now"));
    prgBusy = new QProgressBar;
    // A range of 0 to 0 makes a busy bar with no percentage, since a sync's total is not known.
    prgBusy->setRange(0, 0);
    prgBusy->setVisible(false);
    lblProgress = new QLabel;
    lblResult = new QLabel;
    lblResult->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Server:"), edtServer);
    form->addRow(QStringLiteral("User:"), edtUser);
    form->addRow(QStringLiteral("Password:"), edtPassword);
    form->addRow(QString(), btnFindLists);
    form->addRow(QStringLiteral("Task lists:"), lstLists);
    form->addRow(QStringLiteral("Shared list:"), sharedList);
    form->addRow(QStringLiteral("Projects that sync:"), lstProjects);
    form->addRow(QString(), btnSyncNow);
    form->addRow(prgBusy);
    form->addRow(lblProgress);
    form->addRow(QStringLiteral("Last result:"), lblResult);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(480, 520);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(btnSyncNow, &QPushButton::clicked, this, &TfrmSync::SyncNowClicked);
    connect(btnFindLists, &QPushButton::clicked, this, &TfrmSync::FindListsClicked);
    connect(btnAddList, &QPushButton::clicked, this, &TfrmSync::AddListClicked);
}

// On failure state_ keeps what it held before.
bool TfrmSync::ReloadState() {
    sync::SyncResult<sync::SyncState> loaded = sync::LoadSyncState(stateFile_);
    if (!loaded.Ok()) {
        lblResult->setText(loaded.Error().message);
        return false;
    }
    state_ = std::move(loaded.Value());
    return true;
}

void TfrmSync::ShowProjects(const TSFProjectCollection& plan) {
    lstProjects->clear();
    for (int p = 0; p < plan.Count(); ++p) {
        auto* item = new QListWidgetItem(QString::fromStdString(plan.Items(p).ProjectName), lstProjects);
        // The project's ID rides in UserRole so StoreSettings maps a row back to its project even
        // when two projects share a name.
        item->setData(Qt::UserRole, QString::fromStdString(plan.Items(p).ID));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Syncs(state_, plan.Items(p).ID) ? Qt::Checked : Qt::Unchecked);
    }
}

void TfrmSync::ShowLists() {
    lstLists->clear();
    // Before any lookup, or after a failed one, the found lists are taken as empty and only the
    // added lists show.
    const std::vector<sync::TaskListInfo> found = foundLists_.value_or(std::vector<sync::TaskListInfo>());
    for (const sync::TaskListInfo& list : found)
        lstLists->addItem((list.displayName.isEmpty() ? QString() : list.displayName + QStringLiteral(" — ")) +
                          list.url.toString());
    for (const std::string& url : state_.addedLists)
        if (!IsFound(found, url)) lstLists->addItem(QStringLiteral("(shared, added) ") + QString::fromStdString(url));
    // The placeholder appears only after a lookup returned nothing and no added list is shown;
    // before any lookup the list stays blank.
    if (foundLists_ && lstLists->count() == 0) lstLists->addItem(QStringLiteral("(no task lists yet)"));
}

bool TfrmSync::StoreSettings() {
    // In the form a sync writes it back in: the secret store's account is
    // named after it.
    const std::optional<std::string> server = DavAddressOf(edtServer->text().trimmed().toStdString());
    if (!server) {
        lblResult->setText(QStringLiteral("The server's address must be an http:// or https:// address with a host, "
                                          "without a user or a password in it."));
        return false;
    }
    // A sync since the dialog opened rewrote the state (its lists, tokens
    // and copies): the settings go onto that, not onto what was read then.
    if (!ReloadState()) return false;
    // The server and user go in before the ticks, onto the state just re-read.
    SetSyncServer(state_, *server, edtUser->text().trimmed().toStdString());
    for (int row = 0; row < lstProjects->count(); ++row) {
        const QListWidgetItem* item = lstProjects->item(row);
        const std::string id = item->data(Qt::UserRole).toString().toStdString();
        // Every row sets its project explicitly, so unticking a project that synced stops it.
        if (item->checkState() == Qt::Checked) {
            StartSyncing(state_, id);
        } else {
            StopSyncing(state_, id);
        }
    }
    return SaveState();
}

bool TfrmSync::SaveState() {
    if (const std::optional<sync::SyncError> failure = sync::SaveSyncState(state_, stateFile_)) {
        lblResult->setText(failure->message);
        return false;
    }
    return true;
}

void TfrmSync::SyncNowClicked() {
    // Checked before anything is stored: with an empty server or user nothing is saved and no sync
    // starts.
    if (edtServer->text().trimmed().isEmpty() || edtUser->text().trimmed().isEmpty()) {
        lblResult->setText(QStringLiteral("Enter the server's address and the user first."));
        return;
    }
    if (!StoreSettings()) return;
    // Busy is shown before the password is written, because the store answers later through the
    // callback.
    SyncStarted();
    const QString password = edtPassword->text();
    // An empty field leaves the secret store untouched and asks for the sync at once.
    if (password.isEmpty()) return host_.syncNow();
    // The account is named from state_ after StoreSettings, so it matches the server and user just
    // saved.
    const QString account = SyncAccountOf(state_);
    std::weak_ptr<bool> alive = alive_;
    // The account and password are captured by value, since the answer can come after this method
    // returned.
    passwords_.Write(account, password, [this, alive, account, password](const PasswordOutcome& outcome) {
        if (alive.expired()) return;
        // The sync still runs when the store did not keep the password: the host is given it for
        // this run only.
        if (outcome.kind != PasswordOutcome::Kind::Stored) host_.keepForThisRun(account, password);
        edtPassword->clear();
        host_.syncNow();
    });
}

void TfrmSync::FindListsClicked() {
    // Earlier results are dropped first, so a lookup that fails or is refused never shows stale
    // lists.
    foundLists_.reset();
    ShowLists();
    if (edtPassword->text().isEmpty()) {
        lblResult->setText(QStringLiteral("Enter the password to look up the task lists."));
        return;
    }
    const QByteArray certificate = edtServer->text().trimmed().toStdString() == state_.server
                                       ? QByteArray::fromHex(QByteArray::fromStdString(state_.certificate))
                                       : QByteArray();
    // The callback holds the shared connection, keeping it alive until the lookup answers, since
    // Discover is given only a reference.
    auto connection = std::make_shared<sync::DavConnection>(
        network_, sync::DavAccount{QUrl(edtServer->text().trimmed()), edtUser->text().trimmed(), edtPassword->text(),
                                   certificate});
    // Disabled so a second lookup cannot start; re-enabled in the callback unless the dialog is
    // gone.
    btnFindLists->setEnabled(false);
    std::weak_ptr<bool> alive = alive_;
    sync::Launch<sync::SyncResult<sync::Discovery>>(
        sync::Discover(*connection), [this, alive, connection](sync::SyncResult<sync::Discovery> found) {
            if (alive.expired()) return;
            btnFindLists->setEnabled(true);
            // On failure foundLists_ stays empty from the reset above, and the lists shown are
            // still those added only.
            if (!found.Ok()) return lblResult->setText(found.Error().message);
            foundLists_ = std::move(found.Value().lists);
            ShowLists();
        });
}

// Stored at once: "Sync Now" stores the server, the user and the projects,
// and the list stays added whether the user syncs now or not.
void TfrmSync::AddListClicked() {
    const std::optional<std::string> url = DavAddressOf(edtSharedList->text().trimmed().toStdString());
    if (!url) {
        lblResult->setText(QStringLiteral("Enter the shared list's address: http:// or https://, the server and the "
                                          "list's path, without a user or password in it."));
        return;
    }
    // Re-read so a sync that rewrote the file since the dialog opened is not overwritten.
    if (!ReloadState()) return;
    AddListByAddress(state_, *url);
    // When the save fails, the address stays in the field for another try.
    if (!SaveState()) return;
    edtSharedList->clear();
    ShowLists();
}

// Public: also called for a sync started elsewhere, so the button is off and the timer runs until
// SyncEnded.
void TfrmSync::SyncStarted() {
    btnSyncNow->setEnabled(false);
    prgBusy->setVisible(true);
    lblProgress->setText(QStringLiteral("Syncing…"));
    progressTimer_->start();
}

void TfrmSync::ShowProgress() {
    // The host's pair is the number of requests made and the to-dos sent so far.
    const auto [requests, sent] = host_.progress();
    lblProgress->setText(QStringLiteral("Syncing… %1 requests, %2 tasks sent").arg(requests).arg(sent));
}

// A read failure written by ReloadState is replaced by the sync's result below; the lists and
// ticks then keep what they showed.
void TfrmSync::SyncEnded(const QString& result, const TSFProjectCollection& plan) {
    if (ReloadState()) {
        ShowLists();
        ShowProjects(plan);
    }
    progressTimer_->stop();
    prgBusy->setVisible(false);
    lblProgress->clear();
    btnSyncNow->setEnabled(true);
    lblResult->setText(result);
}

}  // namespace fq
