#pragma once
// How a priority looks: its three colours and the mark drawn on the folder.
#include <QPainterPath>
#include <QPointF>

#include "FolderPicture.h"

namespace fq {

// Colours of priority 1 .. 5: grey "Lowest", blue "Low", green "Normal",
// orange "High", red "Critical".
FolderColours ColoursOfPriority(int priority);

// The centre lines of the mark of a priority around `centre`, five units
// wide, where a unit is a sixteenth of the picture: two chevrons down, one
// chevron down, an equals sign, one chevron up, two chevrons up. The shape
// alone tells the priorities apart, without their colours.
QPainterPath MarkOfPriority(int priority, QPointF centre, qreal unit);

}  // namespace fq
