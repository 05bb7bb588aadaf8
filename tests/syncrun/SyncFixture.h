#pragma once
// What the sync's window and command tests share: a task with a folder put
// on the server by another machine, and the settings of a sync.
#include <QString>

#include <filesystem>
#include <string>

#include "RadicaleServer.h"
#include "SecretStoreScope.h"
#include "TempFolder.h"

namespace fq::test {

inline constexpr char kServerProject[] = "C0000000000000000000000000000001";
inline constexpr char kServerTask[] = "C0000000000000000000000000000002";
inline constexpr int kStorePatience = 60000;

// Another machine syncs a project holding kServerTask "From the server",
// whose folder is folder.
void PutTaskOnServer(const CalendarServer& server, const std::filesystem::path& folder);

// A calendar server of the test's own holding kServerTask, whose folder
// lies in a temporary folder; made here on this machine when folderHere.
// (The secret store lives as long as the test program: the program's bus
// connection ends the program when its bus goes.)
struct SyncWorld {
    explicit SyncWorld(bool folderHere);
    std::filesystem::path TaskFolder() const { return folders.Path() / "Shared work"; }

    RadicaleServer server{RadicaleServer::Options{}};
    TempFolder folders;
};

// The sync state beside the user's plan names the server and the user.
void WriteSettings(const std::string& server, const std::string& user);

// The password kept in the secret store for the account; empty for none.
QString StoredPassword(const QString& account);
void StorePassword(const QString& account, const QString& password);

// The account of the server's user as the secret store names it.
QString StoreAccountOf(const CalendarServer& server);
std::string ServerUrl(const CalendarServer& server);

}  // namespace fq::test
