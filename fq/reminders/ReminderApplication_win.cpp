#include <QApplication>

#include "ReminderApplication.h"

namespace fq {

// The program lives in the notification area: closing a menu ends nothing.
std::unique_ptr<QCoreApplication> MakeReminderApplication(int& argc, char** argv) {
    auto application = std::make_unique<QApplication>(argc, argv);
    application->setQuitOnLastWindowClosed(false);
    return application;
}

}  // namespace fq
