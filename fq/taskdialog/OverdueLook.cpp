/*
 * Supplies the dark red text colour and the "Overdue since" tooltip for overdue tasks.
 */
#include "OverdueLook.h"

#include "DateTime.h"

namespace fq {

QColor OverdueColour() { return QColor(139, 0, 0); }

QString OverdueTip(TDateTime endDate) {
    return QStringLiteral("Overdue since %1").arg(QString::fromStdString(DateTimeToText(endDate)));
}

}  // namespace fq
