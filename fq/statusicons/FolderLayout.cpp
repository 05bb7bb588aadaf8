/*
 * Works out the folder picture's measures from the size alone.
 */
#include "FolderLayout.h"

#include <algorithm>
#include <cmath>

namespace fq {
namespace {

// For example, size 24 with count 2 gives 3, and size 20 with count 1 rounds 1.25 to 1.
int Sixteenths(int size, int count) { return static_cast<int>(std::lround(size * count / 16.0)); }

}  // namespace

FolderLayout LayoutForSize(int size) {
    const qreal unit = size / 16.0;
    const int outline = std::max(1, Sixteenths(size, 1));
    // Integer division rounds ten sixteenths of the size down to a multiple of ten, with 10 as the
    // floor: 16 gives 10, 24 gives 15 and so 10, 32 gives 20, 48 gives 30.
    const int interiorHeight = std::max(10, size * 10 / 16 / 10 * 10);
    const int tabHeight = std::max(2, Sixteenths(size, 2));
    const int height = tabHeight + interiorHeight + 2 * outline;
    // Centres the folder vertically. At 16 px the height is 2 + 10 + 2 = 14, so top = (16 − 14 +
    // 1) / 2 = 1.
    const int top = (size - height + 1) / 2;

    FolderLayout layout;
    layout.body = QRectF(0, top + tabHeight, size, interiorHeight + 2 * outline);
    layout.tab = QRectF(0, top, size * 0.42, tabHeight + outline);
    layout.interior = QRect(outline, top + tabHeight + outline, size - 2 * outline, interiorHeight);
    layout.corner = outline;

    const qreal badgeSide = 9 * unit;
    layout.badge = QRectF(size - badgeSide, size - badgeSide, badgeSide, badgeSide);
    layout.badgeGap = unit;
    layout.unit = unit;
    layout.stroke = 1.25 * unit;
    return layout;
}

QPointF MiddleOfSixteenth(QPointF point, qreal unit) {
    return {(std::floor(point.x() / unit) + 0.5) * unit, (std::floor(point.y() / unit) + 0.5) * unit};
}

QRect FilledPart(const FolderLayout& layout, int progress) {
    const QRect& interior = layout.interior;
    // Rows come from the top of the interior height; an interior of 30 at progress 6 fills the
    // bottom 18 rows.
    const int rows = interior.height() * progress / 10;
    return QRect(interior.left(), interior.top() + interior.height() - rows, interior.width(), rows);
}

}  // namespace fq
