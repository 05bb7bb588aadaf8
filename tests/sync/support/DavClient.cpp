/*
 * Sends HTTP requests one at a time and waits for each by running a local QEventLoop, which stops
 * when the reply finishes or after 60 seconds. Each reply is turned into a DavAnswer. The Basic
 * authorization header is built once in the constructor and sent with every request. A certificate
 * error is ignored only when the peer certificate's SHA-256 digest equals the one given to
 * AcceptCertificate.
 */
#include "DavClient.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>

namespace fq::test {
namespace {

constexpr int kAnswerPatienceMs = 60000;

// The body of a MKCALENDAR that makes a task list: a collection of to-dos.
QByteArray TaskListCreation(const QString& name) {
    // toHtmlEscaped keeps &, <, > and quotes in the name from breaking the XML; the component set
    // limits the collection to VTODO.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<C:mkcalendar xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\">\n"
           " <D:set><D:prop>\n"
           "  <D:displayname>" +
           name.toHtmlEscaped().toUtf8() +
           "</D:displayname>\n"
           "  <C:supported-calendar-component-set><C:comp name=\"VTODO\"/></C:supported-calendar-component-set>\n"
           " </D:prop></D:set>\n"
           "</C:mkcalendar>\n";
}

}  // namespace

// The header is "Basic " followed by the base64 of "user:password" in UTF-8.
DavClient::DavClient(const QString& baseUrl, const QString& user, const QString& password)
    : baseUrl_(baseUrl), authorization_("Basic " + (user + ":" + password).toUtf8().toBase64()) {
    // The server is on this machine: no proxy of the environment's between.
    manager_.setProxy(QNetworkProxy::NoProxy);
}

DavAnswer DavClient::Send(const QByteArray& verb, const QString& path, const QByteArray& body,
                          const Headers& headers) {
    QNetworkRequest request(QUrl(baseUrl_ + path));
    request.setRawHeader("Authorization", authorization_);
    // Headers are set after Authorization, and setRawHeader replaces a header of the same name, so
    // a caller can override it.
    for (const auto& [name, value] : headers) request.setRawHeader(name, value);
    QNetworkReply* reply = manager_.sendCustomRequest(request, verb, body);
    // This runs while the loop waits; with no digest accepted, the errors stand and the reply
    // fails.
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [this, reply](const QList<QSslError>& errors) {
        const QSslCertificate offered = reply->sslConfiguration().peerCertificate();
        if (!acceptedCertificate_.isEmpty() && offered.digest(QCryptographicHash::Sha256) == acceptedCertificate_)
            reply->ignoreSslErrors(errors);
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kAnswerPatienceMs, &loop, &QEventLoop::quit);
    // The loop is entered only if the reply is still running, since a finished signal already
    // emitted would never quit it.
    if (!reply->isFinished()) loop.exec();
    DavAnswer answer;
    // A reply still running here means the timer ended the wait; abort stops it, and errorText
    // reports the timeout.
    if (!reply->isFinished()) {
        reply->abort();
        answer.errorText = "no answer within " + QString::number(kAnswerPatienceMs) + " ms";
    } else {
        answer.errorText = reply->errorString();
    }
    // The status is 0 when no HTTP response came back, for example after a timeout or a refused
    // connection.
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.error = reply->error();
    answer.etag = reply->rawHeader("ETag");
    answer.body = reply->readAll();
    // The reply is freed later by the event loop, after everything has been read from it.
    reply->deleteLater();
    return answer;
}

DavAnswer DavClient::MakeTaskList(const QString& path, const QString& name) {
    // Without its type xandikos makes the collection but ignores the body.
    return Send("MKCALENDAR", path, TaskListCreation(name), {{"Content-Type", "application/xml; charset=utf-8"}});
}

}  // namespace fq::test
