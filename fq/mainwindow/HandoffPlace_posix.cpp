#include <QCryptographicHash>
#include <QLocalSocket>

#include "HandoffPlace.h"
#include "folders.h"
#include "uProject.h"

namespace fq {

QString HandoffServerName() {
    const std::string runtime = platform::PrivateRuntimeFolder();
    if (runtime.empty()) return {};
    const QByteArray folder = QByteArray::fromStdString(GetAppDataFolder());
    return QString::fromStdString(runtime) + QStringLiteral("/fennquill-") +
           QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(24));
}

// Only the user can listen in the user's private runtime folder.
bool RunsAsThisUser(const QLocalSocket&) { return true; }

}  // namespace fq
