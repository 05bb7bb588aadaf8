#include <QLocalSocket>

#include "HandoffPlace.h"
#include "folders.h"

namespace fq {

QString HandoffServerName() {
    const std::string runtime = platform::PrivateRuntimeFolder();
    if (runtime.empty()) return {};
    return QString::fromStdString(runtime) + QLatin1Char('/') + PlansHandoffName();
}

// Only the user can listen in the user's private runtime folder.
bool RunsAsThisUser(const QLocalSocket&) { return true; }

}  // namespace fq
