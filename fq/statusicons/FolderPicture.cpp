#include "FolderPicture.h"

#include <QPen>
#include <QTransform>
#include <initializer_list>

namespace fq {
namespace {

QPainterPath TabShape(const FolderLayout& layout) {
    const QRectF& tab = layout.tab;
    const qreal slant = tab.height() * 0.6;
    QPainterPath path;
    path.moveTo(tab.left(), tab.bottom());
    path.lineTo(tab.left(), tab.top() + layout.corner);
    path.quadTo(tab.left(), tab.top(), tab.left() + layout.corner, tab.top());
    path.lineTo(tab.right() - slant, tab.top());
    path.lineTo(tab.right(), tab.bottom());
    path.closeSubpath();
    return path;
}

QPainterPath RoundedRect(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath Rect(const QRectF& rect) {
    QPainterPath path;
    path.addRect(rect);
    return path;
}

// QPainterPath's set operations replace curves by straight pieces, the more
// of them the larger the curve is. Cut at a large scale, the curves stay
// round at every size, and the pieces are the same at every size, so that
// the picture drawn at one size as vectors matches it drawn at another.
QPainterPath Cut(const QPainterPath& shape, std::initializer_list<QPainterPath> holes, const FolderLayout& layout) {
    constexpr qreal kCuttingUnit = 256;
    const QTransform enlarge = QTransform::fromScale(kCuttingUnit / layout.unit, kCuttingUnit / layout.unit);
    QPainterPath cut = enlarge.map(shape);
    for (const QPainterPath& hole : holes) cut = cut.subtracted(enlarge.map(hole));
    return enlarge.inverted().map(cut);
}

QPainterPath RingAroundBadge(const FolderLayout& layout) {
    const qreal gap = layout.badgeGap;
    QPainterPath path;
    path.addEllipse(layout.badge.adjusted(-gap, -gap, gap, gap));
    return path;
}

}  // namespace

void PaintFolder(QPainter& painter, const FolderLayout& layout, const FolderColours& colours, const QPainterPath& filled) {
    // The parts do not overlap, so that their smoothed edges along the ring
    // show no colour of a part beneath.
    const QPainterPath ring = RingAroundBadge(layout);
    const QPainterPath interior = Rect(layout.interior);
    painter.fillPath(Cut(TabShape(layout), {ring}, layout), colours.ink);
    painter.fillPath(Cut(RoundedRect(layout.body, layout.corner), {interior, ring}, layout), colours.ink);
    painter.fillPath(Cut(interior, {filled, ring}, layout), colours.paper);
    painter.fillPath(Cut(filled, {ring}, layout), colours.fill);
}

void PaintBadge(QPainter& painter, const FolderLayout& layout, const QColor& ink, const QPainterPath& mark) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(layout.badge);
    painter.strokePath(mark, QPen(Qt::white, layout.stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.restore();
}

}  // namespace fq
