/*
 * Gives the icon shown for a path on disk. A folder whose marker names a status picture gets that
 * picture at 16, 32 and 48 pixels. Any other existing path gets the platform's file icon, and an
 * empty or missing path gets a null icon.
 */
#include "ShellIcons.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QPixmap>

#include "MarkerFile.h"
#include "StatusIcons.h"

namespace fq {
namespace {

// The status picture the folder's marker shows.
QIcon MarkerIcon(const QString& folder) {
    // With no marked index this answers a null icon, so ShellIcon falls through to the platform's
    // icon for the folder.
    const std::optional<int> index = fennquill::MarkedIconIndex(folder.toStdString());
    if (!index) return {};
    QIcon icon;
    for (int size : {16, 32, 48}) icon.addPixmap(QPixmap::fromImage(StatusIconImage(*index, size)));
    return icon;
}

}  // namespace

QIcon ShellIcon(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) return {};
    if (info.isDir()) {
        const QIcon marker = MarkerIcon(path);
        if (!marker.isNull()) return marker;
    }
    // Made once on the first call and then shared by every later call.
    static const QFileIconProvider provider;
    return provider.icon(info);
}

}  // namespace fq
