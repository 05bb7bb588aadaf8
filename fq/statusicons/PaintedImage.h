#pragma once
// A drawing routine of ours, drawn into pixels.
#include <QImage>
#include <QPainter>
#include <functional>

namespace fq {

// Draws a picture over the square from (0, 0) to (size, size) on any paint
// device: an image, an SVG document.
using PictureRoutine = std::function<void(QPainter& painter, int size)>;

// The picture as a size × size ARGB32 image, transparent where nothing is
// drawn, with smoothed edges.
QImage PaintedImage(const PictureRoutine& picture, int size);

}  // namespace fq
