#include "LocalServerStart.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fq::test {
namespace {

constexpr int kProbePatienceMs = 1000;

}  // namespace

int FreeLocalPort() {
    QTcpServer listener;
    // Port 0 lets the system pick a port; the listener closes when it goes out of scope, which
    // frees the port again.
    if (!listener.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("no free port on 127.0.0.1: " + listener.errorString().toStdString());
    return listener.serverPort();
}

bool AnswersOn(int port) {
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    // Gives up and returns false after one second without a connection.
    return probe.waitForConnected(kProbePatienceMs);
}

std::string ReadText(const std::filesystem::path& path) {
    // A missing file leaves the stream failed, so the two iterators are equal and the text is
    // empty; binary mode stops newlines from being translated.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace fq::test
