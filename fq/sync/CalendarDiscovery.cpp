#include "CalendarDiscovery.h"

#include <set>

#include "DavXml.h"

namespace fq::sync {
namespace {

// Depth 0 asks about the address alone, depth 1 about it and its direct members; both send UTF-8
// XML bodies.
const DavHeaders kDepth0 = {{"Depth", "0"}, {"Content-Type", "application/xml; charset=utf-8"}};
const DavHeaders kDepth1 = {{"Depth", "1"}, {"Content-Type", "application/xml; charset=utf-8"}};

SyncError BadAnswer(const QString& what, const QUrl& url) {
    return {SyncFault::BadAnswer, what + " (" + url.toDisplayString(QUrl::RemoveUserInfo) + ")"};
}

std::optional<Multistatus> MultistatusOf(const DavReply& reply) {
    return reply.status == 207 ? ReadMultistatus(reply.body) : std::nullopt;
}

// A PROPFIND's multistatus, redirections followed; 207 only.
Async<SyncResult<std::pair<QUrl, Multistatus>>> Propfind(DavConnection& connection, QUrl url, QByteArray body,
                                                          DavHeaders headers) {
    std::set<QUrl> visited;
    // The loop sends at most kMostRedirects + 1 requests. An address seen before also ends it, and
    // both cases fall through to the TooManyRedirects error. A redirect from a to b and back to a
    // stops on the third pass, before a is asked twice.
    for (int hop = 0; hop <= kMostRedirects; ++hop) {
        if (!visited.insert(url).second) break;
        SyncResult<DavReply> reply = co_await connection.Send("PROPFIND", url, body, headers);
        if (!reply.Ok()) co_return reply.Error();
        const DavReply& answer = reply.Value();
        // A 3xx without a valid Location is not followed and ends below as a refusal.
        if (answer.status >= 300 && answer.status < 400 && answer.location.isValid()) {
            url = answer.location;
            continue;
        }
        if (answer.status != 207)
            co_return SyncError{SyncFault::Refused, "the server refused to list properties: " + Described(answer.status, url)};
        std::optional<Multistatus> multistatus = ReadMultistatus(answer.body);
        if (!multistatus) co_return BadAnswer("the server's answer is not a WebDAV multistatus", url);
        // The pair keeps the address that finally answered, against which Hrefs resolves the
        // body's relative hrefs.
        co_return std::pair{url, std::move(*multistatus)};
    }
    co_return SyncError{SyncFault::TooManyRedirects,
                        "the server redirects in a loop or more than " + QString::number(kMostRedirects) + " times (" +
                            url.toDisplayString(QUrl::RemoveUserInfo) + ")"};
}

// Every href of the property in the answer, resolved.
std::vector<QUrl> Hrefs(const std::pair<QUrl, Multistatus>& answer, const char* ns, const char* name) {
    std::vector<QUrl> hrefs;
    for (const DavResponse& response : answer.second.responses)
        if (const DavProperty* property = response.Property(ns, name))
            for (const QString& href : property->hrefs) hrefs.push_back(DavConnection::Resolve(answer.first, href));
    return hrefs;
}

bool HoldsTodos(const DavResponse& response) {
    const DavProperty* type = response.Property(kDavNamespace, "resourcetype");
    // Only collections whose resourcetype includes a CalDAV calendar count. A missing component
    // set is taken to allow every component, and the VTODO match ignores case.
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
                         {kCalendarServerNamespace, "getctag"},
                         {kCalDavNamespace, "supported-calendar-component-set"}});
}
QByteArray PrincipalBody() { return PropfindBody({{kDavNamespace, "current-user-principal"}}); }
QByteArray HomeBody() { return PropfindBody({{kCalDavNamespace, "calendar-home-set"}}); }

QUrl AsFolder(QUrl url) {
    // Adds a trailing slash so addresses compare equal however the server wrote them: /cal/tasks
    // becomes /cal/tasks/.
    if (!url.path().endsWith('/')) url.setPath(url.path() + '/');
    return url;
}

QString TextOf(const DavResponse& response, const char* ns, const char* name) {
    const DavProperty* property = response.Property(ns, name);
    return property != nullptr ? property->text.trimmed() : QString();
}

TaskListInfo InfoOf(const QUrl& answeredAt, const DavResponse& response) {
    TaskListInfo list;
    list.url = AsFolder(DavConnection::Resolve(answeredAt, response.href));
    list.displayName = TextOf(response, kDavNamespace, "displayname");
    list.syncToken = TextOf(response, kDavNamespace, "sync-token");
    // Sync tokens count as offered only when the server sent a non-empty one.
    list.syncTokens = !list.syncToken.isEmpty();
    list.ctag = TextOf(response, kCalendarServerNamespace, "getctag");
    return list;
}

bool ShowsAnything(const Multistatus& listing) {
    for (const DavResponse& response : listing.responses)
        if (!response.properties.empty()) return true;
    return false;
}

// The task lists a listing of a home shows.
void TakeTaskLists(const QUrl& home, const Multistatus& listing, std::vector<TaskListInfo>& lists) {
    for (const DavResponse& response : listing.responses)
        if (HoldsTodos(response)) lists.push_back(InfoOf(home, response));
}

// A home kept from an earlier sync that is not there, not the user's any
// more, or elsewhere now.
bool Moved(const DavReply& reply) {
    // Any 3xx counts as moved: a home's redirect is not followed, unlike in Propfind.
    return reply.status == 403 || reply.status == 404 || reply.status == 410 ||
           (reply.status >= 300 && reply.status < 400);
}

// Where the well-known address leads: the principal's address.
Async<SyncResult<QUrl>> FindPrincipal(DavConnection& connection) {
    const QByteArray principalBody = PrincipalBody();
    QUrl start = connection.Account().server.resolved(QUrl("/.well-known/caldav"));
    SyncResult<std::pair<QUrl, Multistatus>> answer = co_await Propfind(connection, start, principalBody, kDepth0);
    // A server without the well-known address is asked at the one given.
    if (!answer.Ok() && answer.Error().fault == SyncFault::Refused)
        answer = co_await Propfind(connection, connection.Account().server, principalBody, kDepth0);
    // Only a refusal of the well-known address leads to the second try; any other fault of the
    // first, or any fault of the second, ends here.
    if (!answer.Ok()) co_return answer.Error();
    const std::vector<QUrl> principals = Hrefs(answer.Value(), kDavNamespace, "current-user-principal");
    if (principals.empty()) co_return BadAnswer("the server names no principal of the user", answer.Value().first);
    co_return principals.front();
}

// Whether the server's address is a place of its own (a path beyond the
// host's root, neither a home nor the principal): it may be a task list.
bool MayBeAList(const QUrl& server, const QUrl& principal, const std::vector<QUrl>& homes) {
    const QUrl folder = AsFolder(server);
    // The host's root never counts, and the principal is compared as a folder, so /dav/principal
    // and /dav/principal/ match.
    if (folder.path() == "/" || folder == AsFolder(principal)) return false;
    for (const QUrl& home : homes)
        if (home == folder) return false;
    return true;
}

bool Holds(const std::vector<TaskListInfo>& lists, const QUrl& url) {
    for (const TaskListInfo& list : lists)
        if (list.url == url) return true;
    return false;
}

}  // namespace

Async<SyncResult<std::optional<std::vector<TaskListInfo>>>> ListHomes(DavConnection& connection,
                                                                      std::vector<QUrl> homes) {
    const QByteArray body = ListingBody();
    std::vector<TaskListInfo> lists;
    for (const QUrl& home : homes) {
        SyncResult<DavReply> reply = co_await connection.Send("PROPFIND", home, body, kDepth1);
        if (!reply.Ok()) co_return reply.Error();
        // A single gone home makes the whole answer an empty optional, dropping lists from earlier
        // homes. It is checked before the status, so a 3xx never becomes a refusal.
        if (Moved(reply.Value())) co_return std::optional<std::vector<TaskListInfo>>();
        const std::optional<Multistatus> listing = MultistatusOf(reply.Value());
        // A non-207 reply ends here as Refused; MultistatusOf has already left listing empty for
        // it.
        if (reply.Value().status != 207)
            co_return SyncError{SyncFault::Refused,
                                "the server refused to list the task lists: " + Described(reply.Value().status, home)};
        if (!listing) co_return BadAnswer("the server's answer is not a WebDAV multistatus", home);
        // Some servers answer for a collection that is not there with a
        // multistatus that names it not found.
        if (!ShowsAnything(*listing)) co_return std::optional<std::vector<TaskListInfo>>();
        TakeTaskLists(home, *listing, lists);
    }
    co_return std::optional<std::vector<TaskListInfo>>(std::move(lists));
}

Async<SyncResult<std::optional<TaskListInfo>>> FindTaskList(DavConnection& connection, QUrl url) {
    // Depth 0: only the address itself is described, with the same properties as a home listing.
    SyncResult<DavReply> reply = co_await connection.Send("PROPFIND", AsFolder(url), ListingBody(), kDepth0);
    if (!reply.Ok()) co_return reply.Error();
    // 404 and 410 mean no list there, an empty optional; unlike a home, a 403 or 3xx ends as
    // Refused.
    if (reply.Value().status == 404 || reply.Value().status == 410) co_return std::optional<TaskListInfo>();
    if (reply.Value().status != 207)
        co_return SyncError{SyncFault::Refused,
                            "the server refused to show the task list: " + Described(reply.Value().status, url)};
    const std::optional<Multistatus> answer = MultistatusOf(reply.Value());
    if (!answer) co_return BadAnswer("the server's answer is not a WebDAV multistatus", url);
    for (const DavResponse& response : answer->responses) {
        if (!HoldsTodos(response)) continue;
        TaskListInfo info = InfoOf(AsFolder(url), response);
        info.outsideHomes = true;
        co_return std::optional<TaskListInfo>(std::move(info));
    }
    co_return std::optional<TaskListInfo>();
}

Async<SyncResult<Discovery>> Discover(DavConnection& connection) {
    // Each step needs the previous answer, so they run one after another and the first failure
    // ends discovery.
    SyncResult<QUrl> principal = co_await FindPrincipal(connection);
    if (!principal.Ok()) co_return principal.Error();
    SyncResult<std::pair<QUrl, Multistatus>> homeAnswer =
        co_await Propfind(connection, principal.Value(), HomeBody(), kDepth0);
    if (!homeAnswer.Ok()) co_return homeAnswer.Error();
    Discovery discovery;
    for (const QUrl& home : Hrefs(homeAnswer.Value(), kCalDavNamespace, "calendar-home-set"))
        discovery.homes.push_back(AsFolder(home));
    if (discovery.homes.empty())
        co_return BadAnswer("the server names no calendar home of the user", principal.Value());
    SyncResult<std::optional<std::vector<TaskListInfo>>> lists = co_await ListHomes(connection, discovery.homes);
    if (!lists.Ok()) co_return lists.Error();
    // An empty optional from ListHomes is reported against the first home, whichever one was gone.
    if (!lists.Value())
        co_return BadAnswer("the calendar home the server names is not there", discovery.homes.front());
    discovery.lists = std::move(*lists.Value());
    if (MayBeAList(connection.Account().server, principal.Value(), discovery.homes)) {
        // An address the server will not show as a list is no list: the
        // server was given by the address of its root on a path.
        SyncResult<std::optional<TaskListInfo>> given = co_await FindTaskList(connection, connection.Account().server);
        // A refusal of the given address just means it is no list; any other fault ends discovery.
        if (!given.Ok() && given.Error().fault != SyncFault::Refused) co_return given.Error();
        // A list already found in a home is not added twice; both addresses end in a slash, so
        // they compare as folders.
        if (given.Ok() && given.Value() && !Holds(discovery.lists, given.Value()->url))
            discovery.lists.push_back(std::move(*given.Value()));
    }
    co_return discovery;
}

}  // namespace fq::sync
