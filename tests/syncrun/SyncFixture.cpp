/*
 * Shared setup for the sync tests. A second SyncSide plays another machine that uploads a task
 * with an attached folder to the test's radicale. The sync state file holds the server and user
 * settings, and the system secret store holds the password. Answer turns each secret-store call,
 * which reports back through a callback, into a blocking call by running the event loop until the
 * callback fires.
 */
#include "SyncFixture.h"

#include <QTest>

#include <optional>
#include <stdexcept>

#include "PlanBuilder.h"
#include "SyncSide.h"
#include "SyncState.h"
#include "SystemPasswordStore.h"
#include "uMain.h"

namespace fq::test {
namespace {

PasswordOutcome Answer(const std::function<void(PasswordDone)>& call) {
    std::optional<PasswordOutcome> answer;
    call([&](const PasswordOutcome& given) { answer = given; });
    // QTest::qWaitFor processes events while it waits, which lets the store's callback run. The
    // wait gives up after kStorePatience milliseconds.
    if (!QTest::qWaitFor([&] { return answer.has_value(); }, kStorePatience))
        throw std::runtime_error("the secret store never answered");
    return *answer;
}

}  // namespace

std::string ServerUrl(const CalendarServer& server) { return server.BaseUrl() + "/"; }

QString StoreAccountOf(const CalendarServer& server) {
    return QString::fromStdString(server.User() + "@" + ServerUrl(server));
}

void PutTaskOnServer(const CalendarServer& server, const std::filesystem::path& folder) {
    // A SyncSide with a plan of its own, so nothing touches this machine's plan file.
    SyncSide other({QUrl(QString::fromStdString(ServerUrl(server))), QString::fromStdString(server.User()),
                    QString::fromStdString(server.Password()), {}});
    TSFProject& project = AddProject(other.plan, kServerProject, "Shared");
    TSFTask& task = AddTask(project, kServerTask, "From the server", kServerProject);
    task.Priority = 3;
    task.Progress = 5;
    TSFFolder& attached = task.Folders.Add();
    attached.ID = "C0000000000000000000000000000003";
    attached.Name = folder.filename().string();
    attached.Path = folder.string();
    attached.TaskID = kServerTask;
    // Naming kServerProject in startSyncing makes this first sync upload the project. A failure
    // throws with the sync's message.
    const auto result = other.Sync({1767225600, 1767225600}, {kServerProject});
    if (!result.Ok()) throw std::runtime_error("the other machine could not sync: " + result.Error().message.toStdString());
}

SyncWorld::SyncWorld(bool folderHere) {
    // server is declared before folders and so is built first; the body runs after both exist, so
    // TaskFolder is valid here.
    if (folderHere) std::filesystem::create_directories(TaskFolder());
    PutTaskOnServer(server, TaskFolder());
}

void WriteSettings(const std::string& server, const std::string& user) {
    sync::SyncState state;
    state.server = server;
    state.user = user;
    // A nonzero return from SaveSyncState counts as failure.
    if (sync::SaveSyncState(state, sync::SyncStateFileOf(ProjectFilePath())))
        throw std::runtime_error("the sync settings could not be written");
}

QString StoredPassword(const QString& account) {
    SystemPasswordStore store;
    return Answer([&](PasswordDone done) { store.Read(account, done); }).password;
}

void StorePassword(const QString& account, const QString& password) {
    SystemPasswordStore store;
    // Anything other than Stored throws, including an answer that comes back with a different
    // kind.
    if (Answer([&](PasswordDone done) { store.Write(account, password, done); }).kind != PasswordOutcome::Kind::Stored)
        throw std::runtime_error("the password could not be stored");
}

}  // namespace fq::test
