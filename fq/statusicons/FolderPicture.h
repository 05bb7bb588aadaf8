#pragma once
// What every picture of ours is made of: a folder, partly filled, with a
// round badge over its bottom right that carries a white mark.
#include <QColor>
#include <QPainter>
#include <QPainterPath>

#include "FolderLayout.h"

namespace fq {

struct FolderColours {
    QColor ink;    // outline, tab and badge
    QColor fill;   // the filled part of the folder
    QColor paper;  // the empty part of the folder
};

// The folder with `filled` (inside the interior) in the fill colour. A ring
// around the badge is left transparent so that the badge stays apart from
// the folder on any background and at any fill level; it is cut out of the
// shapes rather than painted over, so that it survives on any paint device.
void PaintFolder(QPainter& painter, const FolderLayout& layout, const FolderColours& colours, const QPainterPath& filled);

// The badge in the ink colour with `mark` drawn over it in white.
void PaintBadge(QPainter& painter, const FolderLayout& layout, const QColor& ink, const QPainterPath& mark);

}  // namespace fq
