#include "TaskHandoff.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

#include <chrono>

#include "HandoffPlace.h"

namespace fq {
namespace {

// A running copy takes the connection and answers at once from its event
// loop, also while it shows a dialog; a copy that has ended refuses the
// connection or closes it at once. So the hand-over never waits on a clock:
// the limit only keeps a copy that hangs from holding this one up for good,
// which then edits the task itself.
constexpr std::chrono::seconds kPatience{30};
// Whether anyone listens on a name: a listener takes the connection at once.
constexpr int kProbeMilliseconds = 1000;
const QByteArray kTaken = "taken\n";
const QByteArray kUnknown = "unknown\n";

int MillisecondsLeft(const QDeadlineTimer& deadline) { return static_cast<int>(deadline.remainingTime()); }

bool SomeoneListensOn(const QString& name) {
    QLocalSocket probe;
    probe.connectToServer(name);
    return probe.waitForConnected(kProbeMilliseconds);
}

}  // namespace

// The connection closes as the socket goes, once the answer is read.
bool HandTaskToRunningCopy(const std::string& taskId) {
    const QString name = HandoffServerName();
    if (name.isEmpty()) return false;
    const QDeadlineTimer deadline(kPatience);
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(MillisecondsLeft(deadline))) return false;
    if (!RunsAsThisUser(socket)) return false;
    socket.write(QByteArray::fromStdString(taskId) + '\n');
    if (!socket.waitForBytesWritten(MillisecondsLeft(deadline))) return false;
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(MillisecondsLeft(deadline))) return false;
    return socket.readLine() == kTaken;
}

TaskHandoffServer::TaskHandoffServer(Take take, QObject* parent) : QObject(parent), take_(std::move(take)) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Answer(socket); });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

bool TaskHandoffServer::Listen() {
    const QString name = HandoffServerName();
    if (name.isEmpty()) return false;
    // A pipe of Windows lets a second listener in beside the first.
    if (SomeoneListensOn(name)) return false;
    if (server_.listen(name)) return true;
    // A socket left behind by a copy that ended abruptly answers nobody.
    if (SomeoneListensOn(name)) return false;
    QLocalServer::removeServer(name);
    return server_.listen(name);
}

// One question, one answer; the asker closes. Closing here instead would race
// the answer on Windows: a pipe closed while the asker's reader has not
// taken the answer yet loses it there, and the asker, heard nothing, would
// edit the task itself beside the window.
void TaskHandoffServer::Answer(QLocalSocket* socket) {
    if (!socket->canReadLine()) return;
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    const std::string taskId = socket->readLine().trimmed().toStdString();
    socket->write(take_(taskId) ? kTaken : kUnknown);
}

}  // namespace fq
