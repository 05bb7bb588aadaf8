/*
 * Connects the tests to a calendar server that is already running, configured from environment
 * variables, and clears the account's calendar home as the object is built. Clearing sends a
 * PROPFIND of depth 1 on the home. The multistatus answer is parsed for responses whose resource
 * type is a CalDAV calendar, and each of those is deleted, skipping the home itself. Any failure
 * throws std::runtime_error, so no test starts against calendars left behind.
 */
#include "ExternalCalendarServer.h"

#include <QUrl>
#include <QXmlStreamReader>

#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "DavClient.h"

namespace fq::test {
namespace {

// Elements are matched by namespace URI, so whatever prefixes the server uses in its answer still
// match.
constexpr QStringView kDav = u"DAV:";
constexpr QStringView kCalDav = u"urn:ietf:params:xml:ns:caldav";

// Required settings: unset or empty throws, naming the variable.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        throw std::runtime_error(std::string("the external calendar server needs ") + name + " set");
    return value;
}

std::string VariableOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value == nullptr || *value == '\0' ? fallback : value;
}

// Asks for the resource type alone, which is enough to tell calendars from other collections.
const QByteArray kResourceTypes =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<D:propfind xmlns:D=\"DAV:\"><D:prop><D:resourcetype/></D:prop></D:propfind>\n";

// The paths of the calendars a PROPFIND of depth 1 lists.
std::vector<QString> CalendarPaths(const QByteArray& multistatus) {
    std::vector<QString> paths;
    QXmlStreamReader reader(multistatus);
    QString href;
    bool calendar = false;
    // Tracks one response at a time: its href and whether it is a calendar, both reset when the
    // response ends.
    while (!reader.atEnd()) {
        reader.readNext();
        const bool inDav = reader.namespaceUri() == kDav;
        // Only the first href of a response is taken; the empty-href guard ignores any later href
        // until the response ends.
        if (reader.isStartElement() && inDav && reader.name() == u"href" && href.isEmpty()) {
            // A response's own href comes before its properties.
            href = reader.readElementText().trimmed();
        } else if (reader.isStartElement() && reader.namespaceUri() == kCalDav && reader.name() == u"calendar") {
            calendar = true;
        } else if (reader.isEndElement() && inDav && reader.name() == u"response") {
            if (calendar) paths.push_back(QUrl(href).path());
            href.clear();
            calendar = false;
        }
    }
    // A listing that is not well-formed XML throws instead of returning a partial list.
    if (reader.hasError())
        throw std::runtime_error("the external calendar server's listing is no XML: " +
                                 reader.errorString().toStdString());
    return paths;
}

}  // namespace

ExternalCalendarServer::ExternalCalendarServer()
    : name_(VariableOr("FQ_TEST_CALENDAR_SERVER_NAME", "external")),
      url_(Variable("FQ_TEST_CALENDAR_SERVER_URL")),
      user_(Variable("FQ_TEST_CALENDAR_SERVER_USER")),
      password_(Variable("FQ_TEST_CALENDAR_SERVER_PASSWORD")),
      home_(Variable("FQ_TEST_CALENDAR_SERVER_HOME")) {
    // Runs only after every variable has been read, so a missing one throws before any request is
    // sent.
    EmptyHome();
}

std::string ExternalCalendarServer::Log() const {
    return "(" + name_ + " at " + url_ + " runs outside the test: its log is where it was started)";
}

void ExternalCalendarServer::EmptyHome() const {
    DavClient client(QString::fromStdString(url_), QString::fromStdString(user_), QString::fromStdString(password_));
    const QString home = QString::fromStdString(home_);
    const DavAnswer listing = client.Send("PROPFIND", home, kResourceTypes,
                                          {{"Depth", "1"}, {"Content-Type", "application/xml; charset=utf-8"}});
    // Anything but 207 Multi-Status means there is no listing to work from.
    if (listing.status != 207)
        throw std::runtime_error(name_ + " did not list the calendar home " + home_ + ": " +
                                 std::to_string(listing.status) + " " + listing.errorText.toStdString());
    for (const QString& calendar : CalendarPaths(listing.body)) {
        // A depth-1 listing can include the home itself; the exact string match works only if HOME
        // is given in the path form the server returns, including the trailing slash.
        if (calendar == home) continue;
        const DavAnswer deleted = client.Send("DELETE", calendar);
        // Any 2xx status counts, since servers answer a DELETE with 200 or 204.
        if (deleted.status < 200 || deleted.status > 299)
            throw std::runtime_error(name_ + " did not delete the calendar " + calendar.toStdString() + ": " +
                                     std::to_string(deleted.status) + " " + deleted.body.toStdString());
    }
}

}  // namespace fq::test
