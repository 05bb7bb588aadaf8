/*
 * Draws one status picture. The index yields a priority and a progress. The priority picks the
 * colours and the mark, and the progress sets the folder's filled rectangle. The badge then gets
 * the mark in the ink colour. Index and size are checked first, so bad input throws before any
 * painting.
 */
#include <QPainterPath>
#include <stdexcept>

#include "FolderLayout.h"
#include "FolderPicture.h"
#include "PaintedImage.h"
#include "PriorityStyle.h"
#include "StatusIcons.h"

namespace fq {
namespace {

void CheckIndex(int index) {
    if (index < 0 || index >= kStatusIconCount) throw std::out_of_range("status icon index outside 0..54");
}

void CheckSize(int size) {
    if (size < 16) throw std::invalid_argument("status icons are drawn at 16 pixels or more");
}

}  // namespace

void PaintStatusIcon(QPainter& painter, int index, int size) {
    CheckIndex(index);
    CheckSize(size);
    const int priority = StatusIconPriority(index);
    const FolderLayout layout = LayoutForSize(size);
    const FolderColours colours = ColoursOfPriority(priority);

    QPainterPath filled;
    filled.addRect(FilledPart(layout, StatusIconProgress(index)));
    PaintFolder(painter, layout, colours, filled);
    PaintBadge(painter, layout, colours.ink, MarkOfPriority(priority, layout.badge.center(), layout.unit));
}

QImage StatusIconImage(int index, int size) {
    CheckIndex(index);
    CheckSize(size);
    // Checked here too, so a bad call throws before an image is allocated.
    return PaintedImage([index](QPainter& painter, int side) { PaintStatusIcon(painter, index, side); }, size);
}

}  // namespace fq
