#pragma once
// Requests to a calendar server as one user, through Qt Network, each
// awaited without holding the thread. The password goes with every request
// (HTTP Basic) and nowhere else. Redirections are not followed here: a 3xx
// comes back to the caller with its Location.
#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>

#include <chrono>
#include <utility>

#include "Async.h"
#include "SyncError.h"

namespace fq::sync {

struct DavAccount {
    QUrl server;
    QString user;
    QString password;
    // A certificate the system does not trust is taken when its SHA-256
    // digest is this one.
    QByteArray acceptedCertificate;
};

struct DavLimits {
    // How long a request may go without a byte coming or going.
    std::chrono::milliseconds patience{30'000};
    // A longer answer is not read.
    qint64 largestAnswer = qint64{512} << 20;
    // How many task lists a sync brings up to date at once: a server answers
    // several requests at once, and one list at a time waits on each in turn.
    int listsAtOnce = 4;
};

struct DavReply {
    int status = 0;
    QByteArray body;
    QByteArray etag;
    // Where a redirection points, resolved against the request's address.
    QUrl location;
};

using DavHeaders = QList<std::pair<QByteArray, QByteArray>>;

// How many requests went out, and of which verbs: what a sync costs.
struct DavCounts {
    int requests = 0;
    int puts = 0;
    int deletes = 0;
    int reports = 0;
    int propfinds = 0;
};

class DavConnection {
public:
    // manager must outlive the connection and every request it sends.
    DavConnection(QNetworkAccessManager& manager, DavAccount account, DavLimits limits = {});

    const DavAccount& Account() const { return account_; }
    const DavLimits& Limits() const { return limits_; }
    const DavCounts& Counts() const { return counts_; }

    // An answer with its status, whatever it is, except: no connection, no
    // answer within the patience, an untrusted certificate, an answer too
    // large, 401 and 5xx come back as errors.
    Async<SyncResult<DavReply>> Send(QByteArray verb, QUrl url, QByteArray body = {}, DavHeaders headers = {});

    // An address the server gave (an href), resolved against url.
    static QUrl Resolve(const QUrl& url, const QString& href);

private:
    QNetworkAccessManager& manager_;
    DavAccount account_;
    DavLimits limits_;
    QByteArray authorization_;
    DavCounts counts_;
};

// "HTTP 404 from <url>" and the like, for messages.
QString Described(int status, const QUrl& url);

}  // namespace fq::sync
