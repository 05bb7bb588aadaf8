#pragma once
// The picture of the program itself: a folder of the plan's own colour,
// partly filled, with a tick on its badge. It shares the status pictures'
// shapes and grid, and none of their colours or marks.
#include <QImage>
#include <QPainter>

namespace fq {

// Draws the application icon over the square from (0, 0) to (size, size),
// 16 px or more; std::invalid_argument below.
void PaintApplicationIcon(QPainter& painter, int size);

QImage ApplicationIconImage(int size);

}  // namespace fq
