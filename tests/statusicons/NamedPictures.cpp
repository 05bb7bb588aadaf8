/*
 * Lists every status picture by index, then the application icon, each with its icon context, its
 * name and the routine that paints it.
 */
#include "NamedPictures.h"

#include "ApplicationIcon.h"
#include "StatusIcons.h"

namespace fq::test {

std::vector<NamedPicture> NamedPictures() {
    std::vector<NamedPicture> pictures;
    for (int index = 0; index < kStatusIconCount; ++index) {
        // The index is zero-padded to two digits, so index 7 is named fennquill-status-07.
        pictures.push_back({"places", QString("fennquill-status-%1").arg(index, 2, 10, QChar('0')),
                            [index](QPainter& painter, int size) { PaintStatusIcon(painter, index, size); }});
    }
    pictures.push_back({"apps", "fennquill", PaintApplicationIcon});
    return pictures;
}

}  // namespace fq::test
