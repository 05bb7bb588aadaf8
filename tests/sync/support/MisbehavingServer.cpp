#include "MisbehavingServer.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <stdexcept>

namespace fq::test {

MisbehavingServer::MisbehavingServer(Manner manner) : manner_(manner) {
    if (!server_.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("no port for the misbehaving server: " + server_.errorString().toStdString());
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
        // Drains every pending connection, since one newConnection signal can stand for several.
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            socket->setParent(&server_);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Answer(socket); });
        }
    });
}

QUrl MisbehavingServer::Url() const { return QUrl("http://127.0.0.1:" + QString::number(server_.serverPort()) + "/"); }

void MisbehavingServer::Answer(QTcpSocket* socket) {
    // Only the end of a request's head matters: each answer closes the connection.
    const QByteArray request = socket->peek(socket->bytesAvailable());
    // peek leaves the bytes buffered, so a partial head is seen again, longer, at the next
    // readyRead.
    if (!request.contains("\r\n\r\n")) return;
    ++requests_;
    // Everything buffered is discarded; any body is ignored.
    socket->readAll();
    if (manner_ == Manner::Silent) return;
    if (manner_ == Manner::Unavailable) {
        socket->write("HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    } else {
        // A PROPFIND of /there is sent to /here and any other request to /there, so a client that
        // follows with PROPFIND goes back and forth between the two paths.
        const QByteArray next = request.startsWith("PROPFIND /there ") ? "/here" : "/there";
        socket->write("HTTP/1.1 301 Moved Permanently\r\nLocation: " + next +
                      "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    }
    // Silent skips this and leaves the connection open with no answer.
    socket->disconnectFromHost();
}

}  // namespace fq::test
