/*
 * Finds what changed in a CalDAV task list. ListMembers tries a sync-collection REPORT from the
 * saved token, retries it from no token when the server refuses the token, and otherwise falls
 * back to a Depth 1 PROPFIND of ETags. FetchServerChanges compares that listing with the state's
 * entries and fetches the needed members by calendar-multiget, kMultigetBatch at a time.
 * TokenAfterOwnWrites checks whether only the sync's own writes changed the list since a token.
 * Each call returns the first failure it meets as a SyncResult error.
 */
#include "ListChanges.h"

#include <unordered_map>

#include "DavXml.h"

namespace fq::sync {
namespace {

// Depth 0 goes with the sync-collection REPORT; Depth 1 goes with both the PROPFIND and the
// multiget.
const DavHeaders kDepth0 = {{"Depth", "0"}, {"Content-Type", "application/xml; charset=utf-8"}};
const DavHeaders kDepth1 = {{"Depth", "1"}, {"Content-Type", "application/xml; charset=utf-8"}};

// Built outside the coroutines: GCC 12 cannot take a list of literal pairs
// in one.
QByteArray EtagBody() { return PropfindBody({{kDavNamespace, "getetag"}}); }

// The members the server names, with their ETags; gone members where it
// says so (a collection sync), or all the others (a full listing).
struct Listing {
    // Keyed by HrefKey; the value is the ETag with its whitespace trimmed.
    std::map<std::string, std::string> present;
    std::set<std::string> gone;
    std::string token;
    // True when the listing names every member, so that a member missing from present counts as
    // gone.
    bool complete = false;
};

SyncError NotMultistatus(const QUrl& url) {
    return {SyncFault::BadAnswer,
            "the server's answer is not a WebDAV multistatus (" + url.toDisplayString(QUrl::RemoveUserInfo) + ")"};
}

void TakeMembers(const QUrl& url, const Multistatus& answer, Listing& listing) {
    // The collection's own response is skipped, since a Depth 1 PROPFIND includes it.
    const std::string self = HrefKey(url, url.path());
    for (const DavResponse& response : answer.responses) {
        const std::string href = HrefKey(url, response.href);
        if (href == self) continue;
        // A response that is neither 404 nor carries a getetag is ignored.
        if (response.status == 404) {
            listing.gone.insert(href);
        } else if (const DavProperty* etag = response.Property(kDavNamespace, "getetag")) {
            listing.present[href] = etag->text.trimmed().toStdString();
        }
    }
}

// Nothing when the server does not take the token (or collection sync).
Async<SyncResult<std::optional<Listing>>> CollectionSync(DavConnection& connection, QUrl url, QString token) {
    SyncResult<DavReply> reply = co_await connection.Send("REPORT", url, SyncCollectionBody(token),
                                                          kDepth0);
    if (!reply.Ok()) co_return reply.Error();
    // Any status other than 207 is taken as the token being refused, not as an error.
    if (reply.Value().status != 207) co_return std::optional<Listing>();
    std::optional<Multistatus> answer = ReadMultistatus(reply.Value().body);
    if (!answer) co_return NotMultistatus(url);
    Listing listing;
    listing.token = answer->syncToken.toStdString();
    // Only a sync from no token lists every member; one from a token lists only what changed.
    listing.complete = token.isEmpty();
    TakeMembers(url, *answer, listing);
    co_return std::optional<Listing>(std::move(listing));
}

Async<SyncResult<Listing>> EtagListing(DavConnection& connection, QUrl url) {
    SyncResult<DavReply> reply = co_await connection.Send("PROPFIND", url, EtagBody(),
                                                          kDepth1);
    if (!reply.Ok()) co_return reply.Error();
    if (reply.Value().status != 207)
        co_return SyncError{SyncFault::Refused, "the server refused to list the task list: " +
                                                    Described(reply.Value().status, url)};
    std::optional<Multistatus> answer = ReadMultistatus(reply.Value().body);
    if (!answer) co_return NotMultistatus(url);
    Listing listing;
    listing.complete = true;
    TakeMembers(url, *answer, listing);
    co_return listing;
}

Async<SyncResult<Listing>> ListMembers(DavConnection& connection, QUrl url, std::string token, bool syncTokens) {
    if (syncTokens) {
        SyncResult<std::optional<Listing>> synced =
            co_await CollectionSync(connection, url, QString::fromStdString(token));
        // A token the server no longer knows: everything from the start.
        // Some servers fail on one (xandikos 0.2.8 answers 500) rather than
        // refuse it.
        const bool tokenRefused = synced.Ok() ? !synced.Value() : synced.Error().fault == SyncFault::ServerError;
        // A retry is made only for a non-empty token, since an empty one already asked from the
        // start.
        if (tokenRefused && !token.empty()) synced = co_await CollectionSync(connection, url, QString());
        // A failure still standing after the retry, or a ServerError from a first try with no
        // token, ends the listing.
        if (!synced.Ok()) co_return synced.Error();
        // Still no listing even from the start: the ETag listing below is used instead.
        if (synced.Value()) co_return std::move(*synced.Value());
    }
    co_return co_await EtagListing(connection, url);
}

Async<SyncResult<int>> FetchBatch(DavConnection& connection, QUrl url, QStringList hrefs, ServerChanges& changes) {
    SyncResult<DavReply> reply = co_await connection.Send("REPORT", url, CalendarMultigetBody(hrefs),
                                                          kDepth1);
    if (!reply.Ok()) co_return reply.Error();
    if (reply.Value().status != 207)
        co_return SyncError{SyncFault::Refused,
                            "the server refused to give the to-dos: " + Described(reply.Value().status, url)};
    std::optional<Multistatus> answer = ReadMultistatus(reply.Value().body);
    if (!answer) co_return NotMultistatus(url);
    int fetched = 0;
    for (const DavResponse& response : answer->responses) {
        const std::string href = HrefKey(url, response.href);
        const DavProperty* data = response.Property(kCalDavNamespace, "calendar-data");
        // A 404, or a response that has a status but no calendar-data, counts as gone; a response
        // with status 0 and no data is skipped.
        if (response.status == 404 || (data == nullptr && response.status != 0)) {
            changes.gone.insert(href);
            continue;
        }
        if (data == nullptr) continue;
        const DavProperty* etag = response.Property(kDavNamespace, "getetag");
        // A missing ETag is stored empty, and an empty ETag is always fetched again by
        // FetchServerChanges.
        changes.changed[href] = {etag ? etag->text.trimmed().toStdString() : std::string(), data->text.toStdString()};
        ++fetched;
    }
    co_return fetched;
}

}  // namespace

std::string HrefKey(const QUrl& list, const QString& href) {
    // Only the encoded path is kept, so an absolute href and a relative href for the same member
    // give the same key.
    return DavConnection::Resolve(list, href).path(QUrl::FullyEncoded).toStdString();
}

Async<SyncResult<ServerChanges>> FetchServerChanges(DavConnection& connection, const ListState& list, bool syncTokens) {
    const QUrl url(QString::fromStdString(list.url));
    SyncResult<Listing> listing = co_await ListMembers(connection, url, list.syncToken, syncTokens);
    if (!listing.Ok()) co_return listing.Error();
    ServerChanges changes;
    changes.token = listing.Value().token;
    // The hrefs a collection sync names as gone are taken as they are, even ones the state never
    // held.
    changes.gone = listing.Value().gone;
    std::unordered_map<std::string, const TodoState*> known;
    for (const TodoState& todo : list.todos) known.emplace(todo.href, &todo);
    // In a complete listing, every state entry the listing lacks is gone.
    if (listing.Value().complete)
        for (const TodoState& todo : list.todos)
            if (listing.Value().present.count(todo.href) == 0) changes.gone.insert(todo.href);
    QStringList wanted;
    for (const auto& [href, etag] : listing.Value().present) {
        const auto found = known.find(href);
        // A member is fetched when the state does not know it, its ETag differs, or its ETag is
        // empty and cannot be compared.
        if (found == known.end() || found->second->etag != etag || etag.empty()) wanted << QString::fromStdString(href);
    }
    // With 1200 wanted: 0–499, 500–999, then mid returns the last 200.
    for (qsizetype start = 0; start < wanted.size(); start += kMultigetBatch) {
        SyncResult<int> batch = co_await FetchBatch(connection, url, wanted.mid(start, kMultigetBatch), changes);
        // A failed batch drops what earlier batches gathered.
        if (!batch.Ok()) co_return batch.Error();
        changes.fetched += batch.Value();
    }
    co_return changes;
}

Async<std::optional<std::string>> TokenAfterOwnWrites(DavConnection& connection, const ListState& list,
                                                     std::string token, std::map<std::string, std::string> written) {
    const QUrl url(QString::fromStdString(list.url));
    SyncResult<std::optional<Listing>> synced = co_await CollectionSync(connection, url, QString::fromStdString(token));
    // Any failure, or a refused token, gives nothing, and the caller keeps the token it has.
    if (!synced.Ok() || !synced.Value()) co_return std::nullopt;
    const Listing& listing = *synced.Value();
    for (const auto& [href, etag] : listing.present) {
        const auto found = written.find(href);
        // A member changed by someone else, or with an ETag other than the one written, means the
        // list changed beyond the sync's own writes.
        if (found == written.end() || found->second != etag || etag.empty()) co_return std::nullopt;
    }
    for (const std::string& href : listing.gone) {
        const auto found = written.find(href);
        // A gone member must be one the sync removed, which written records with an empty ETag.
        if (found == written.end() || !found->second.empty()) co_return std::nullopt;
    }
    co_return listing.token;
}

}  // namespace fq::sync
