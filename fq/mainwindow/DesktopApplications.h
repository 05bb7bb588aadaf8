#pragma once
// The applications the desktop offers for a file or folder, from GIO's
// application database: the desktop entries of the data folders and the
// defaults and associations of the mimeapps.list files.
#include <QList>
#include <QString>

namespace fq {

struct DesktopApplication {
    QString id;    // the desktop file ID, such as "org.example.Editor.desktop"
    QString name;  // in the user's language where the entry has it
    QString icon;  // a theme icon's name or a picture's path; empty without one
};

// The applications for the item at path: the default for its type first,
// then every other one registered for the type or a type it is a kind of,
// each once. Entries the desktop does not show (hidden, not for this
// desktop, a TryExec that names no program) are left out.
QList<DesktopApplication> ApplicationsForItem(const QString& path);

// Starts the application with the item at path, the way the desktop does
// (field codes, terminal, working folder, D-Bus activation). True when it
// started.
bool LaunchApplication(const QString& applicationId, const QString& path);

}  // namespace fq
