#pragma once
// A server on 127.0.0.1 that answers HTTP as no calendar server should, for
// what radicale cannot be made to do: it never answers, fails with 503, or
// redirects every request to another address of its own, round and round.
// It runs on the test's event loop.
#include <QTcpServer>
#include <QUrl>

namespace fq::test {

class MisbehavingServer {
public:
    enum class Manner { Silent, Unavailable, RedirectsInALoop };

    explicit MisbehavingServer(Manner manner);

    QUrl Url() const;
    int RequestsSeen() const { return requests_; }

private:
    void Answer(QTcpSocket* socket);

    Manner manner_;
    QTcpServer server_;
    int requests_ = 0;
};

}  // namespace fq::test
