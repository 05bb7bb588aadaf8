#include "ApplicationIcon.h"

#include <stdexcept>

#include "FolderLayout.h"
#include "FolderPicture.h"
#include "PaintedImage.h"

namespace fq {
namespace {

const FolderColours kPlanColours = {QColor(0x4e, 0x1f, 0x8a), QColor(0xa0, 0x52, 0xe0), QColor(0xf1, 0xe6, 0xfb)};
constexpr int kShownProgress = 6;

// A tick of a short and a long arm at 45 degrees, its corners in the middle
// of sixteenths of the picture as the priority marks' are.
QPainterPath Tick(QPointF centre, qreal unit) {
    const auto at = [&](qreal right, qreal down) {
        return MiddleOfSixteenth(centre + QPointF(right, down) * unit, unit);
    };
    QPainterPath path;
    path.moveTo(at(-2, 0));
    path.lineTo(at(-1, 1));
    path.lineTo(at(2, -2));
    return path;
}

}  // namespace

void PaintApplicationIcon(QPainter& painter, int size) {
    if (size < 16) throw std::invalid_argument("the application icon is drawn at 16 pixels or more");
    const FolderLayout layout = LayoutForSize(size);
    QPainterPath filled;
    filled.addRect(FilledPart(layout, kShownProgress));
    PaintFolder(painter, layout, kPlanColours, filled);
    PaintBadge(painter, layout, kPlanColours.ink, Tick(layout.badge.center(), layout.unit));
}

QImage ApplicationIconImage(int size) {
    if (size < 16) throw std::invalid_argument("the application icon is drawn at 16 pixels or more");
    return PaintedImage(PaintApplicationIcon, size);
}

}  // namespace fq
