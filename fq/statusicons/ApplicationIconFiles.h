#pragma once
// The application icon's pictures for the program's windows, drawn at build
// time so that a start does not draw them.
#include <QString>

namespace fq {

// "fennquill-16.png" and so on: the file name of the picture of that size.
QString ApplicationIconPictureName(int size);

// png/fennquill-S.png at every icon theme size S, and applicationicon.qrc
// listing them under the prefix /applicationicon, in `folder`.
void WriteApplicationIconPictures(const QString& folder);

}  // namespace fq
