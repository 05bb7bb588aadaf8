#pragma once
// The XML of WebDAV, CalDAV and collection sync: the bodies of the requests
// a sync sends, and the multistatus answers read with QXmlStreamReader.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace fq::sync {

inline constexpr const char* kDavNamespace = "DAV:";
inline constexpr const char* kCalDavNamespace = "urn:ietf:params:xml:ns:caldav";

// A property of a response, with what a sync reads of it.
struct DavProperty {
    // The text of the element and all its descendants.
    QString text;
    // The texts of the DAV:href elements inside it.
    QStringList hrefs;
    // The qualified names ("{namespace}name") of the elements directly inside.
    QStringList children;
    // The name attributes of the CalDAV comp elements inside it.
    QStringList components;
};

struct DavResponse {
    QString href;
    // The response's own status (a member gone in a collection sync); 0
    // when its properties carry theirs.
    int status = 0;
    // The properties found (2xx), by qualified name.
    std::map<QString, DavProperty> properties;

    const DavProperty* Property(const char* ns, const char* name) const;
};

struct Multistatus {
    std::vector<DavResponse> responses;
    QString syncToken;
};

// Nothing when the body is not well-formed XML with a DAV:multistatus root.
std::optional<Multistatus> ReadMultistatus(const QByteArray& body);

QString QualifiedName(const char* ns, const char* name);

// PROPFIND of the named properties: pairs of namespace and name.
QByteArray PropfindBody(const std::vector<std::pair<const char*, const char*>>& properties);

// MKCALENDAR of a collection of to-dos with that display name.
QByteArray TaskListCreationBody(const QString& displayName);

// REPORT sync-collection from token (empty: everything), asking for ETags.
QByteArray SyncCollectionBody(const QString& token);

// REPORT calendar-multiget of the hrefs, asking for ETags and texts.
QByteArray CalendarMultigetBody(const QStringList& hrefs);

}  // namespace fq::sync
