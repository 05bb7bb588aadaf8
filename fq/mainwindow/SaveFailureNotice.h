#pragma once
// A save that failed, told to the user: the sentence that names its cause,
// and the main window's notice of it while the plan on disk is behind the
// plan in memory.
#include <QString>

#include <optional>
#include <string>

#include "PlanStore.h"

class QLabel;
class QMainWindow;

namespace fq {

// "The plan could not be saved: " and the cause: in the log, the status bar
// and the boxes alike.
std::string SaveFailureText(const SaveFailure& failure);

// The latest failed save in the window's status bar, and its title marked
// with " *", until a save succeeds.
class SaveFailureNotice {
public:
    // The window's title as it is now is its title while nothing failed.
    explicit SaveFailureNotice(QMainWindow& window);

    // After every save: its failure, or nothing when it succeeded.
    void Show(const std::optional<SaveFailure>& failure);

    QLabel* Label() const { return label_; }

private:
    QMainWindow& window_;
    const QString plainTitle_;
    QLabel* label_;
};

}  // namespace fq
