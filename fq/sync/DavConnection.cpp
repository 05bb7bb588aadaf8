/*
 * Sends each request through Qt Network as a coroutine and turns the reply into a DavReply or a
 * SyncError. Send sets the Basic authorization and manual redirects and counts the verb. Watch
 * then hangs a timer and signal handlers on the reply, and these record in a shared ReplyWatch why
 * they aborted it. ReplyFinished suspends Send until the reply's finished signal. Answer reads the
 * watch before the reply's error, so a cut for patience or size is reported as such rather than as
 * the error the abort leaves behind.
 */
#include "DavConnection.h"

#include <QCryptographicHash>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>

#include <memory>

namespace fq::sync {
namespace {

// Why a request ended without an answer to read, as the watch over it saw.
enum class Cut { None, Patience, TooLarge };

// Shared between the handlers Watch connects and Send, which reads it once the reply has finished.
struct ReplyWatch {
    Cut cut = Cut::None;
    QByteArray offeredCertificate;
};

struct ReplyFinished {
    QNetworkReply* reply;
    // A reply that has already finished is not waited on, since its finished signal has already
    // fired.
    bool await_ready() const { return reply->isFinished(); }
    void await_suspend(std::coroutine_handle<> waiting) {
        // Single-shot, so the coroutine is resumed only once; with the reply as context, the
        // connection goes away with the reply.
        QObject::connect(reply, &QNetworkReply::finished, reply, [waiting] { waiting.resume(); },
                         Qt::SingleShotConnection);
    }
    void await_resume() const {}
};

// Ends the request when nothing moved for the patience, or the answer grows
// past the limit.
void Watch(QNetworkReply* reply, const std::shared_ptr<ReplyWatch>& watch, const DavLimits& limits,
           const QByteArray& accepted) {
    // The timer has the reply as parent, so it is deleted with the reply.
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    timer->setInterval(limits.patience);
    QObject::connect(timer, &QTimer::timeout, reply, [reply, watch] {
        watch->cut = Cut::Patience;
        reply->abort();
    });
    const auto moved = [timer] { timer->start(); };
    // Any progress either way restarts the timer, so patience bounds a silence, not a request's
    // whole length.
    QObject::connect(reply, &QNetworkReply::uploadProgress, timer, moved);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, watch, timer, largest = limits.largestAnswer](qint64 received, qint64 total) {
                         timer->start();
                         // The announced total is checked too, so an answer that declares itself
                         // too large is cut before it arrives; Qt gives -1 for an unknown total,
                         // which never exceeds the limit.
                         if (received > largest || total > largest) {
                             watch->cut = Cut::TooLarge;
                             reply->abort();
                         }
                     });
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [reply, watch, accepted](const QList<QSslError>& errors) {
        // The digest is recorded on every certificate error, so Answer can show it; errors are
        // ignored only when a digest was accepted and it matches.
        watch->offeredCertificate = reply->sslConfiguration().peerCertificate().digest(QCryptographicHash::Sha256);
        if (!accepted.isEmpty() && watch->offeredCertificate == accepted) reply->ignoreSslErrors(errors);
    });
    // Started here, so patience also covers the wait for the first byte.
    timer->start();
}

// These errors count as no connection (Unreachable); any other failure without a status is a
// BadAnswer.
bool NoConnection(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyNotFoundError:
        case QNetworkReply::UnknownNetworkError:
            return true;
        default:
            return false;
    }
}

SyncResult<DavReply> Answer(QNetworkReply* reply, const ReplyWatch& watch, const QUrl& url, const DavLimits& limits) {
    const QString where = url.toDisplayString(QUrl::RemoveUserInfo);
    // The cut checks come first, because an aborted reply carries only the abort's own error.
    if (watch.cut == Cut::Patience)
        return SyncError{SyncFault::NoAnswer, QStringLiteral("%1 did not answer within %2 s")
                                                  .arg(where)
                                                  .arg(std::chrono::duration<double>(limits.patience).count())};
    if (watch.cut == Cut::TooLarge)
        return SyncError{SyncFault::BadAnswer,
                         QStringLiteral("%1 answered with more than %2 bytes").arg(where).arg(limits.largestAnswer)};
    const QNetworkReply::NetworkError error = reply->error();
    // Checked before the status, since a failed handshake leaves no HTTP status to read.
    if (error == QNetworkReply::SslHandshakeFailedError)
        return SyncError{SyncFault::UntrustedCertificate,
                         QStringLiteral("%1 offers a certificate that is not trusted (SHA-256 %2): %3")
                             .arg(where, QString::fromLatin1(watch.offeredCertificate.toHex(':')), reply->errorString()),
                         watch.offeredCertificate};
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Status 0 means no HTTP answer came at all.
    if (status == 0)
        return SyncError{NoConnection(error) ? SyncFault::Unreachable : SyncFault::BadAnswer,
                         QStringLiteral("%1 cannot be reached: %2").arg(where, reply->errorString())};
    if (status == 401)
        return SyncError{SyncFault::Unauthorized, QStringLiteral("%1 refused the user name and password").arg(where)};
    // 3xx and every 4xx except 401 are returned as answers for the caller to judge.
    if (status >= 500)
        return SyncError{SyncFault::ServerError, QStringLiteral("the server failed: %1").arg(Described(status, url))};
    DavReply answer;
    answer.status = status;
    answer.body = reply->readAll();
    // The ETag is kept byte for byte as the server sent it, quotes included.
    answer.etag = reply->rawHeader("ETag");
    // Qt's own reading of the header takes no relative address.
    const QByteArray location = reply->rawHeader("Location");
    if (!location.isEmpty()) answer.location = url.resolved(QUrl::fromEncoded(location));
    return answer;
}

}  // namespace

DavConnection::DavConnection(QNetworkAccessManager& manager, DavAccount account, DavLimits limits)
    : manager_(manager), account_(std::move(account)), limits_(limits),
      authorization_("Basic " + (account_.user + ":" + account_.password).toUtf8().toBase64()) {}

Async<SyncResult<DavReply>> DavConnection::Send(QByteArray verb, QUrl url, QByteArray body, DavHeaders headers) {
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", authorization_);
    // Manual policy, so a 3xx comes back to the caller with its Location instead of being
    // followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Set after Authorization, so a caller's header of the same name replaces it.
    for (const auto& [name, value] : headers) request.setRawHeader(name, value);
    // Counted before sending, so failed requests count too.
    ++counts_.requests;
    if (verb == "PUT") ++counts_.puts;
    if (verb == "DELETE") ++counts_.deletes;
    if (verb == "REPORT") ++counts_.reports;
    if (verb == "PROPFIND") ++counts_.propfinds;
    QNetworkReply* reply = manager_.sendCustomRequest(request, verb, body);
    const auto watch = std::make_shared<ReplyWatch>();
    Watch(reply, watch, limits_, account_.acceptedCertificate);
    co_await ReplyFinished{reply};
    SyncResult<DavReply> answer = Answer(reply, *watch, url, limits_);
    // Send may be resumed from inside the reply's finished signal, so the reply is deleted later,
    // not at once.
    reply->deleteLater();
    co_return answer;
}

// An href is often relative ("/cal/x.ics"); resolving against the request's address makes it
// absolute.
QUrl DavConnection::Resolve(const QUrl& url, const QString& href) { return url.resolved(QUrl(href)); }

QString Described(int status, const QUrl& url) {
    return QStringLiteral("HTTP %1 from %2").arg(status).arg(url.toDisplayString(QUrl::RemoveUserInfo));
}

}  // namespace fq::sync
