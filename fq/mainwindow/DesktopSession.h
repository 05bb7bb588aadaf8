#pragma once
// What the item menu hands over to the desktop: showing the menu, opening a
// file with its default application or with another one, asking the file
// manager. The menu is handed the session to use; tests hand it a recorder.
#include <QString>

class QAction;
class QMenu;
class QPoint;
class QUrl;
class QWidget;

namespace fq {

class DesktopSession {
public:
    virtual ~DesktopSession() = default;

    // Shows menu modally at a screen position; the action picked, or nullptr
    // when it closed without a pick.
    virtual QAction* ChooseFromMenu(QMenu& menu, const QPoint& screenPosition) = 0;
    // Opens url with the desktop's default application; true when it started.
    virtual bool OpenUrl(const QUrl& url) = 0;
    // Starts the application (its desktop file ID) with the item at path;
    // true when it started.
    virtual bool LaunchApplication(const QString& applicationId, const QString& path) = 0;
    // Calls method of the file manager (FileManagerBus.h) on the session bus;
    // true when a file manager answered.
    virtual bool CallFileManager(const QString& method, const QString& itemUri) = 0;
};

// The user's own desktop: Qt's menus, GIO's applications, the session bus.
class SystemDesktopSession : public DesktopSession {
public:
    QAction* ChooseFromMenu(QMenu& menu, const QPoint& screenPosition) override;
    bool OpenUrl(const QUrl& url) override;
    bool LaunchApplication(const QString& applicationId, const QString& path) override;
    bool CallFileManager(const QString& method, const QString& itemUri) override;
};

// The item menu of ExtShell.h, handed to session: ShowShellContextMenu is
// this with the system's session.
bool ShowDesktopItemMenu(DesktopSession& session, QWidget* owner, const QString& path, const QPoint& clientPoint);

}  // namespace fq
