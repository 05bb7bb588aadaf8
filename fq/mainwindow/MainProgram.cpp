#include "MainProgram.h"

#include <QTimer>

#include <chrono>
#include <cstring>
#include <iostream>

#include "Dialogs.h"
#include "ErrorLog.h"
#include "FennquillApplication.h"
#include "ReminderProgram.h"
#include "ReminderWatch.h"
#include "ShellLibraryMarker.h"
#include "UnmarkAllCommand.h"
#include "uMain.h"

namespace fq {
namespace {

constexpr std::chrono::seconds kRemindersAfterStart{3};

}  // namespace

int RunMainProgram(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], kUnmarkAllSwitch) == 0) return RunUnmarkAll(std::cout, std::cerr);
    // The one argument, a task's identifier, comes from a marker file that
    // anybody can write: Qt, which takes its own switches (-style, -reverse,
    // -stylesheet=...) from the command line, is shown only the program name.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    int programNameOnly = 1;
    FennquillApplication application(programNameOnly, argv);

    ShellLibraryMarker marker;
    QtDialogs dialogs;
    TfrmMain window(arguments, {marker, dialogs});
    if (window.EndRequested()) return 0;
    if (!window.ShowsMainWindow()) return QApplication::exec();
    window.show();
    // The window shows reminders itself only while no reminder program
    // runs, asked each time some are due: nothing is shown twice. They wait
    // until the window has been drawn, as they read the plan file again.
    ReminderWatch reminders(ProjectFilePath(), {MakeDesktopReminderNotifier, StartDetached, Now,
                                                [] { return !ReminderProgramRuns(); },
                                                [](const std::string& message) { ReportError(message); }});
    QTimer::singleShot(kRemindersAfterStart, &reminders, &ReminderWatch::Start);
    return QApplication::exec();
}

}  // namespace fq
