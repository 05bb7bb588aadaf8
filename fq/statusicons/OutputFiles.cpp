/*
 * Thin wrappers over Qt file calls that turn each failure into std::runtime_error naming the path.
 */
#include "OutputFiles.h"

#include <QDir>
#include <QSaveFile>
#include <stdexcept>

namespace fq {

void MakeFolder(const QString& path) {
    if (!QDir().mkpath(path)) throw std::runtime_error("cannot create the folder " + path.toStdString());
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so a failed or short write leaves an older
    // file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

void WritePng(const QString& path, const QImage& image) {
    if (!image.save(path, "PNG")) throw std::runtime_error("cannot write " + path.toStdString());
}

}  // namespace fq
