#pragma once
// What changed in a task list on the server since the last sync: by
// collection sync from the last token where the list has tokens, else (or
// when the server no longer knows the token) by listing every member's
// ETag; then the texts of the changed members, fetched in batches.
#include <QByteArray>
#include <QString>
#include <QUrl>

#include <map>
#include <set>
#include <string>

#include "Async.h"
#include "DavConnection.h"
#include "SyncError.h"
#include "SyncState.h"

namespace fq::sync {

// How many to-dos one calendar-multiget asks for.
inline constexpr int kMultigetBatch = 500;

struct MemberText {
    std::string etag;
    std::string text;
};

struct ServerChanges {
    // Changed or new members, by href (the path of their address).
    std::map<std::string, MemberText> changed;
    std::set<std::string> gone;
    // The token to ask from next time; empty where the list has none.
    std::string token;
    int fetched = 0;
};

// Every member whose ETag differs from the state's is fetched.
Async<SyncResult<ServerChanges>> FetchServerChanges(DavConnection& connection, const ListState& list, bool syncTokens);

// Whether the list changed since token in nothing but what written says:
// href and its ETag (empty for a member removed). The list's next token
// when so; nothing when others changed it too, or it cannot be told.
Async<std::optional<std::string>> TokenAfterOwnWrites(DavConnection& connection, const ListState& list,
                                                     std::string token, std::map<std::string, std::string> written);

// The href of an address as the state keeps it: its path, encoded.
std::string HrefKey(const QUrl& list, const QString& href);

}  // namespace fq::sync
