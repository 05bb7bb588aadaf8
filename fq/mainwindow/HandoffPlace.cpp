/*
 * Names the copies' meeting place from a SHA-256 of the application-data folder, cut to 24 hex
 * digits (96 bits) to stay short.
 */
#include <QCryptographicHash>

#include "HandoffPlace.h"
#include "uProject.h"

namespace fq {

QString PlansHandoffName() {
    const QByteArray folder = QByteArray::fromStdString(GetAppDataFolder());
    return QStringLiteral("fennquill-") +
           QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(24));
}

}  // namespace fq
