#pragma once
// How an overdue task is shown, alike in the project tree and in its dialog.
#include <QColor>
#include <QString>

#include "uProject.h"

namespace fq {

// The text colour of an overdue task: a dark red.
QColor OverdueColour();

// "Overdue since " and the end date as the tree shows it.
QString OverdueTip(TDateTime endDate);

}  // namespace fq
