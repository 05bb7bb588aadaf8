#include "SecretStoreDaemon_posix.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTest>

#include <signal.h>
#include <sys/wait.h>

#include <stdexcept>

#include "LoggedProcess_posix.h"

namespace fq::test {
namespace {

// Only a guard against a store that never comes up; on a loaded machine a
// healthy one may take seconds.
constexpr int kPatienceMs = 60000;

bool SecretServiceOnBus() {
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    return bus != nullptr && bus->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value();
}

}  // namespace

SecretStoreDaemon::SecretStoreDaemon(const std::filesystem::path& folder) {
    // --unlock takes the new login keyring's password on standard input.
    daemon_ = StartLogged({"sh", "-c", "printf test | exec gnome-keyring-daemon --foreground --unlock --components=secrets"},
                          folder / "gnome-keyring-daemon.log");
    if (!QTest::qWaitFor(SecretServiceOnBus, kPatienceMs)) {
        kill(daemon_, SIGTERM);
        waitpid(daemon_, nullptr, 0);
        throw std::runtime_error("the secret store did not come up on the session bus");
    }
}

SecretStoreDaemon::~SecretStoreDaemon() {
    kill(daemon_, SIGTERM);
    waitpid(daemon_, nullptr, 0);
}

}  // namespace fq::test
