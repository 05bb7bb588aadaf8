#pragma once
// A drawing routine of ours written as an SVG document: the same shapes as
// vectors, so that the picture stays sharp at any size.
#include <QByteArray>
#include <QString>

#include "PaintedImage.h"

namespace fq {

// The document of `picture` drawn at `size`, whose view box and natural size
// are size × size pixels.
QByteArray SvgDocument(const PictureRoutine& picture, int size, const QString& title, const QString& description);

}  // namespace fq
