/*
 * Writes the XML bodies of the requests a sync sends and reads the multistatus answers.
 * ReadMultistatus walks the root's children and hands each response to ReadResponse, each propstat
 * to ReadPropstat, and each property to ReadProperty. Each of these reads its element through its
 * end tag, so the caller's readNextStartElement loop goes on at the next sibling. Written wraps
 * every body in an XML declaration with the D and C prefixes bound to the DAV and CalDAV
 * namespaces.
 */
#include "DavXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace fq::sync {
namespace {

// Elements are matched by namespace URI, not by prefix, so any prefix the server chooses is
// understood.
bool Is(const QXmlStreamReader& xml, const char* ns, const char* name) {
    return xml.namespaceUri() == QLatin1String(ns) && xml.name() == QLatin1String(name);
}

QString QualifiedOf(const QXmlStreamReader& xml) {
    return "{" + xml.namespaceUri().toString() + "}" + xml.name().toString();
}

// The property element the reader stands on, read to its end.
std::pair<QString, DavProperty> ReadProperty(QXmlStreamReader& xml) {
    const QString name = QualifiedOf(xml);
    DavProperty property;
    // depth counts the elements open since the property's own start; the loop ends right after its
    // end tag has been read.
    int depth = 1;
    QString href;
    bool inHref = false;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            // Depth 2 means an element directly inside the property.
            if (depth == 2) property.children << QualifiedOf(xml);
            // An href at any depth is collected, and its text is gathered from the character
            // events until its end tag.
            if (Is(xml, kDavNamespace, "href")) inHref = true, href.clear();
            if (Is(xml, kCalDavNamespace, "comp")) property.components << xml.attributes().value("name").toString();
        } else if (xml.isEndElement()) {
            --depth;
            if (inHref && Is(xml, kDavNamespace, "href")) inHref = false, property.hrefs << href.trimmed();
        } else if (xml.isCharacters()) {
            // text joins the characters of every descendant, untrimmed.
            property.text += xml.text();
            if (inHref) href += xml.text();
        }
    }
    return {name, std::move(property)};
}

int StatusCode(const QString& statusLine) {
    // "HTTP/1.1 200 OK"
    const QStringList parts = statusLine.trimmed().split(' ', Qt::SkipEmptyParts);
    // "HTTP/1.1 404 Not Found" gives 404; a line without a second part, or with one that is not a
    // number, gives 0.
    return parts.size() >= 2 ? parts[1].toInt() : 0;
}

// A propstat, read to its end: its properties go into the response when
// its status says they were found.
void ReadPropstat(QXmlStreamReader& xml, DavResponse& response) {
    std::map<QString, DavProperty> found;
    // A propstat without a status keeps its properties.
    int status = 200;
    while (xml.readNextStartElement()) {
        if (Is(xml, kDavNamespace, "prop")) {
            while (xml.readNextStartElement()) found.insert(ReadProperty(xml));
        } else if (Is(xml, kDavNamespace, "status")) {
            status = StatusCode(xml.readElementText());
        } else {
            xml.skipCurrentElement();
        }
    }
    // merge keeps keys already in the response, so for a property named in two found propstats,
    // the first one wins.
    if (status >= 200 && status < 300) response.properties.merge(found);
}

DavResponse ReadResponse(QXmlStreamReader& xml) {
    DavResponse response;
    while (xml.readNextStartElement()) {
        if (Is(xml, kDavNamespace, "href")) {
            response.href = xml.readElementText().trimmed();
        } else if (Is(xml, kDavNamespace, "status")) {
            response.status = StatusCode(xml.readElementText());
        } else if (Is(xml, kDavNamespace, "propstat")) {
            ReadPropstat(xml, response);
        } else {
            xml.skipCurrentElement();
        }
    }
    return response;
}

QByteArray Written(const std::function<void(QXmlStreamWriter&)>& body) {
    QByteArray text;
    QXmlStreamWriter xml(&text);
    xml.writeStartDocument();
    xml.writeNamespace(kDavNamespace, "D");
    xml.writeNamespace(kCalDavNamespace, "C");
    body(xml);
    xml.writeEndDocument();
    return text;
}

}  // namespace

// Looks up by the same "{namespace}name" form that ReadProperty keys properties with.
const DavProperty* DavResponse::Property(const char* ns, const char* name) const {
    const auto found = properties.find(QualifiedName(ns, name));
    return found == properties.end() ? nullptr : &found->second;
}

QString QualifiedName(const char* ns, const char* name) {
    return "{" + QLatin1String(ns) + "}" + QLatin1String(name);
}

std::optional<Multistatus> ReadMultistatus(const QByteArray& body) {
    QXmlStreamReader xml(body);
    // The root must be DAV:multistatus; its children other than response and sync-token are
    // skipped.
    if (!xml.readNextStartElement() || !Is(xml, kDavNamespace, "multistatus")) return std::nullopt;
    Multistatus multistatus;
    while (xml.readNextStartElement()) {
        if (Is(xml, kDavNamespace, "response")) {
            multistatus.responses.push_back(ReadResponse(xml));
        } else if (Is(xml, kDavNamespace, "sync-token")) {
            multistatus.syncToken = xml.readElementText().trimmed();
        } else {
            xml.skipCurrentElement();
        }
    }
    // A malformed or cut-off body makes readNextStartElement stop early, so hasError keeps a
    // partial result from being returned.
    if (xml.hasError()) return std::nullopt;
    return multistatus;
}

QByteArray PropfindBody(const std::vector<std::pair<const char*, const char*>>& properties) {
    return Written([&](QXmlStreamWriter& xml) {
        xml.writeStartElement(kDavNamespace, "propfind");
        xml.writeStartElement(kDavNamespace, "prop");
        // Empty elements such as D:getetag name the properties wanted without giving their values.
        for (const auto& [ns, name] : properties) xml.writeEmptyElement(ns, name);
        xml.writeEndElement();
        xml.writeEndElement();
    });
}

QByteArray TaskListCreationBody(const QString& displayName) {
    return Written([&](QXmlStreamWriter& xml) {
        xml.writeStartElement(kCalDavNamespace, "mkcalendar");
        xml.writeStartElement(kDavNamespace, "set");
        xml.writeStartElement(kDavNamespace, "prop");
        xml.writeTextElement(kDavNamespace, "displayname", displayName);
        xml.writeStartElement(kCalDavNamespace, "supported-calendar-component-set");
        xml.writeEmptyElement(kCalDavNamespace, "comp");
        // The attribute goes onto the empty comp element just written, restricting the collection
        // to to-dos.
        xml.writeAttribute("name", "VTODO");
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
    });
}

QByteArray SyncCollectionBody(const QString& token) {
    return Written([&](QXmlStreamWriter& xml) {
        xml.writeStartElement(kDavNamespace, "sync-collection");
        // An empty token writes an empty sync-token element, which asks for every member.
        xml.writeTextElement(kDavNamespace, "sync-token", token);
        // Level 1 asks only for the collection's direct members.
        xml.writeTextElement(kDavNamespace, "sync-level", "1");
        xml.writeStartElement(kDavNamespace, "prop");
        xml.writeEmptyElement(kDavNamespace, "getetag");
        xml.writeEndElement();
        xml.writeEndElement();
    });
}

QByteArray CalendarMultigetBody(const QStringList& hrefs) {
    return Written([&](QXmlStreamWriter& xml) {
        xml.writeStartElement(kCalDavNamespace, "calendar-multiget");
        xml.writeStartElement(kDavNamespace, "prop");
        xml.writeEmptyElement(kDavNamespace, "getetag");
        xml.writeEmptyElement(kCalDavNamespace, "calendar-data");
        xml.writeEndElement();
        // Hrefs are written as given, one element each, after the properties asked for.
        for (const QString& href : hrefs) xml.writeTextElement(kDavNamespace, "href", href);
        xml.writeEndElement();
    });
}

}  // namespace fq::sync
