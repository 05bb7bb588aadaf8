#pragma once
// Where the parts of a status picture lie at a given size, in pixels.
#include <QPointF>
#include <QRect>
#include <QRectF>

namespace fq {

struct FolderLayout {
    QRectF tab;       // the folder's tab, resting on the body's top left
    QRectF body;      // the body's outer edge, outline included
    QRect interior;   // inside the outline: whole pixels, its height a multiple of 10
    qreal corner;     // corner radius of the body's outer edge, as wide as the outline
    QRectF badge;     // the round priority badge over the body's bottom right
    qreal badgeGap;   // the transparent ring that sets the badge off the folder
    qreal unit;       // a sixteenth of the size, the measure of the mark
    qreal stroke;     // line width of the mark
};

// Measures are whole sixteenths of the size, so that at 16 px and at every
// multiple of it each straight edge lies on whole pixels and the picture is
// the 16 px one enlarged; then the picture drawn at one size as vectors
// scales to the others. At other sizes the outline and the interior are
// fitted to whole pixels. The interior's height is a whole multiple of ten
// pixels so that every tenth of progress raises the fill by the same whole
// number of rows.
FolderLayout LayoutForSize(int size);

// The middle of the sixteenth of the picture (a square `unit` wide) that
// holds `point`: where the corners of a mark sit. At 16 px that is a pixel's
// centre, so that lines one pixel wide and their diagonals at 45 degrees
// fall on whole pixels instead of blurring, and at every multiple of 16 px
// the same place enlarged.
QPointF MiddleOfSixteenth(QPointF point, qreal unit);

// The filled part of the interior for `progress` tenths, from the bottom up.
QRect FilledPart(const FolderLayout& layout, int progress);

}  // namespace fq
