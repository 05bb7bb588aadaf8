#include "CalendarDiscovery.h"

#include <set>

#include "DavXml.h"

namespace fq::sync {
namespace {

const DavHeaders kDepth0 = {{"Depth", "0"}, {"Content-Type", "application/xml; charset=utf-8"}};
const DavHeaders kDepth1 = {{"Depth", "1"}, {"Content-Type", "application/xml; charset=utf-8"}};

SyncError BadAnswer(const QString& what, const QUrl& url) {
    return {SyncFault::BadAnswer, what + " (" + url.toDisplayString(QUrl::RemoveUserInfo) + ")"};
}

// A PROPFIND's multistatus, redirections followed; 207 only.
Async<SyncResult<std::pair<QUrl, Multistatus>>> Propfind(DavConnection& connection, QUrl url, QByteArray body,
                                                          DavHeaders headers) {
    std::set<QUrl> visited;
    for (int hop = 0; hop <= kMostRedirects; ++hop) {
        if (!visited.insert(url).second) break;
        SyncResult<DavReply> reply = co_await connection.Send("PROPFIND", url, body, headers);
        if (!reply.Ok()) co_return reply.Error();
        const DavReply& answer = reply.Value();
        if (answer.status >= 300 && answer.status < 400 && answer.location.isValid()) {
            url = answer.location;
            continue;
        }
        if (answer.status != 207)
            co_return SyncError{SyncFault::Refused, "the server refused to list properties: " + Described(answer.status, url)};
        std::optional<Multistatus> multistatus = ReadMultistatus(answer.body);
        if (!multistatus) co_return BadAnswer("the server's answer is not a WebDAV multistatus", url);
        co_return std::pair{url, std::move(*multistatus)};
    }
    co_return SyncError{SyncFault::TooManyRedirects,
                        "the server redirects in a loop or more than " + QString::number(kMostRedirects) + " times (" +
                            url.toDisplayString(QUrl::RemoveUserInfo) + ")"};
}

// The first href of the property in the answer, resolved.
std::optional<QUrl> FirstHref(const std::pair<QUrl, Multistatus>& answer, const char* ns, const char* name) {
    for (const DavResponse& response : answer.second.responses)
        if (const DavProperty* property = response.Property(ns, name); property && !property->hrefs.isEmpty())
            return DavConnection::Resolve(answer.first, property->hrefs.first());
    return std::nullopt;
}

bool HoldsTodos(const DavResponse& response) {
    const DavProperty* type = response.Property(kDavNamespace, "resourcetype");
    if (type == nullptr || !type->children.contains(QualifiedName(kCalDavNamespace, "calendar"))) return false;
    const DavProperty* components = response.Property(kCalDavNamespace, "supported-calendar-component-set");
    return components == nullptr || components->components.contains("VTODO", Qt::CaseInsensitive);
}

// Built outside the coroutines: GCC 12 cannot take a list of literal
// pairs in one.
QByteArray ListingBody() {
    return PropfindBody({{kDavNamespace, "resourcetype"},
                         {kDavNamespace, "displayname"},
                         {kDavNamespace, "sync-token"},
                         {kCalDavNamespace, "supported-calendar-component-set"}});
}
QByteArray PrincipalBody() { return PropfindBody({{kDavNamespace, "current-user-principal"}}); }
QByteArray HomeBody() { return PropfindBody({{kCalDavNamespace, "calendar-home-set"}}); }

QUrl AsFolder(QUrl url) {
    if (!url.path().endsWith('/')) url.setPath(url.path() + '/');
    return url;
}

}  // namespace

Async<SyncResult<std::vector<TaskListInfo>>> ListTaskLists(DavConnection& connection, QUrl home) {
    SyncResult<std::pair<QUrl, Multistatus>> listing = co_await Propfind(connection, home, ListingBody(), kDepth1);
    if (!listing.Ok()) co_return listing.Error();
    std::vector<TaskListInfo> lists;
    for (const DavResponse& response : listing.Value().second.responses) {
        if (!HoldsTodos(response)) continue;
        TaskListInfo list;
        list.url = AsFolder(DavConnection::Resolve(listing.Value().first, response.href));
        if (const DavProperty* name = response.Property(kDavNamespace, "displayname")) list.displayName = name->text;
        if (const DavProperty* token = response.Property(kDavNamespace, "sync-token"))
            list.syncTokens = !token->text.trimmed().isEmpty();
        lists.push_back(std::move(list));
    }
    co_return lists;
}

Async<SyncResult<Discovery>> Discover(DavConnection& connection) {
    const QByteArray principalBody = PrincipalBody();
    QUrl start = connection.Account().server.resolved(QUrl("/.well-known/caldav"));
    SyncResult<std::pair<QUrl, Multistatus>> principalAnswer =
        co_await Propfind(connection, start, principalBody, kDepth0);
    // A server without the well-known address is asked at the one given.
    if (!principalAnswer.Ok() && principalAnswer.Error().fault == SyncFault::Refused)
        principalAnswer = co_await Propfind(connection, connection.Account().server, principalBody, kDepth0);
    if (!principalAnswer.Ok()) co_return principalAnswer.Error();
    const std::optional<QUrl> principal = FirstHref(principalAnswer.Value(), kDavNamespace, "current-user-principal");
    if (!principal) co_return BadAnswer("the server names no principal of the user", principalAnswer.Value().first);

    SyncResult<std::pair<QUrl, Multistatus>> homeAnswer =
        co_await Propfind(connection, *principal, HomeBody(), kDepth0);
    if (!homeAnswer.Ok()) co_return homeAnswer.Error();
    const std::optional<QUrl> home = FirstHref(homeAnswer.Value(), kCalDavNamespace, "calendar-home-set");
    if (!home) co_return BadAnswer("the server names no calendar home of the user", *principal);

    Discovery discovery;
    discovery.home = AsFolder(*home);
    SyncResult<std::vector<TaskListInfo>> lists = co_await ListTaskLists(connection, discovery.home);
    if (!lists.Ok()) co_return lists.Error();
    discovery.lists = std::move(lists.Value());
    co_return discovery;
}

}  // namespace fq::sync
