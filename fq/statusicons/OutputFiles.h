#pragma once
// Writing the generated files; each throws std::runtime_error naming the
// path it could not write.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace fq {

void MakeFolder(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);
void WritePng(const QString& path, const QImage& image);

}  // namespace fq
