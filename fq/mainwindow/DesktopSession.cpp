/*
 * SystemDesktopSession passes each request straight on: the modal QMenu, QDesktopServices, GIO's
 * launcher in DesktopApplications, and the file manager over the session bus.
 */
#include "DesktopSession.h"

#include <QDBusConnection>
#include <QDesktopServices>
#include <QMenu>
#include <QUrl>

#include "DesktopApplications.h"
#include "FileManagerBus.h"

namespace fq {

QAction* SystemDesktopSession::ChooseFromMenu(QMenu& menu, const QPoint& screenPosition) {
    return menu.exec(screenPosition);
}

bool SystemDesktopSession::OpenUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

bool SystemDesktopSession::LaunchApplication(const QString& applicationId, const QString& path) {
    // The fq:: qualifier is needed, since inside the class the bare name would find this member
    // and call itself.
    return fq::LaunchApplication(applicationId, path);
}

bool SystemDesktopSession::CallFileManager(const QString& method, const QString& itemUri) {
    return fq::CallFileManager(QDBusConnection::sessionBus(), method, itemUri);
}

}  // namespace fq
