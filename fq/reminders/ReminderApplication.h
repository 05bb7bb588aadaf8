#pragma once
// The application object of the reminder program: a windowless one where
// the desktop's notifications need no window system (Linux), one with
// widgets where the notification area's icon needs them (Windows).
#include <QCoreApplication>

#include <memory>

namespace fq {

std::unique_ptr<QCoreApplication> MakeReminderApplication(int& argc, char** argv);

}  // namespace fq
