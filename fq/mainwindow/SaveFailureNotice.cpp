#include "SaveFailureNotice.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace fq {

std::string SaveFailureText(const SaveFailure& failure) { return "The plan could not be saved: " + failure.cause; }

// A cause names the plan's full path: the label takes the room the status
// bar has rather than widen the window, and its tip holds the whole text.
SaveFailureNotice::SaveFailureNotice(QMainWindow& window)
    : window_(window), plainTitle_(window.windowTitle()), label_(new QLabel) {
    label_->setObjectName(QStringLiteral("lblSaveFailure"));
    label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    window.statusBar()->addWidget(label_, 1);
}

void SaveFailureNotice::Show(const std::optional<SaveFailure>& failure) {
    const QString text = failure ? QString::fromStdString(SaveFailureText(*failure)) : QString();
    label_->setText(text);
    label_->setToolTip(text);
    window_.setWindowTitle(failure ? plainTitle_ + QStringLiteral(" *") : plainTitle_);
}

}  // namespace fq
