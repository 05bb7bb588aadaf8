/*
 * Paints a picture routine into a cleared, antialiased square image, drawing premultiplied and
 * returning plain ARGB32 once the painter has ended.
 */
#include "PaintedImage.h"

namespace fq {

QImage PaintedImage(const PictureRoutine& picture, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    picture(painter, size);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace fq
