#pragma once
// Requests of a test to a calendar server, one at a time, through Qt
// Network, as a user with a password (HTTP Basic). Each waits in an event
// loop for its answer; the wait is only a guard against a server that
// never answers.
#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QString>
#include <utility>

namespace fq::test {

struct DavAnswer {
    int status = 0;  // the HTTP status; 0 when there was none
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorText;
    QByteArray etag;
    QByteArray body;
};

using Headers = QList<std::pair<QByteArray, QByteArray>>;

class DavClient {
public:
    DavClient(const QString& baseUrl, const QString& user, const QString& password);

    // A certificate the system does not trust is taken when its SHA-256
    // digest is this one; none is otherwise.
    void AcceptCertificate(const QByteArray& sha256) { acceptedCertificate_ = sha256; }

    DavAnswer Send(const QByteArray& verb, const QString& path, const QByteArray& body = {},
                   const Headers& headers = {});
    // A MKCALENDAR of a task list, a collection of to-dos, with the name.
    DavAnswer MakeTaskList(const QString& path, const QString& name);

private:
    QNetworkAccessManager manager_;
    QString baseUrl_;
    QByteArray authorization_;
    QByteArray acceptedCertificate_;
};


}  // namespace fq::test
