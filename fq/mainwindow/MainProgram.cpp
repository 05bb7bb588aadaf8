#include "MainProgram.h"

#include <QCoreApplication>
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
#include "SyncCommand.h"
#include "SystemPasswordStore.h"
#include "UnmarkAllCommand.h"
#include "uMain.h"

namespace fq {
namespace {

constexpr std::chrono::seconds kRemindersAfterStart{3};

constexpr char kHelpSwitch[] = "--help";
constexpr char kUsage[] =
    "Usage: FQ [task-identifier]\n"
    "       FQ --sync\n"
    "       FQ --unmark-all\n"
    "\n"
    "Without an argument FQ opens its main window; with a task's identifier only that task's dialog.\n"
    "  --sync        syncs the plan with the server set up in the Sync dialog, the password\n"
    "                from the secret store, prints the result and ends; exit status 0 when synced\n"
    "  --unmark-all  takes the marker away from every folder of the plan and ends\n"
    "  --help        shows this text\n";

bool IsSwitch(int argc, char** argv, const char* name) { return argc > 1 && std::strcmp(argv[1], name) == 0; }

int RunSync(char** argv) {
    int programNameOnly = 1;
    QCoreApplication application(programNameOnly, argv);
    ShellLibraryMarker marker;
    SystemPasswordStore passwords;
    return RunSyncCommand(std::cout, std::cerr, passwords, marker);
}

}  // namespace

int RunMainProgram(int argc, char** argv) {
    if (IsSwitch(argc, argv, kHelpSwitch)) {
        std::cout << kUsage;
        return 0;
    }
    if (IsSwitch(argc, argv, kUnmarkAllSwitch)) return RunUnmarkAll(std::cout, std::cerr);
    if (IsSwitch(argc, argv, kSyncSwitch)) return RunSync(argv);
    // The one argument, a task's identifier, comes from a marker file that
    // anybody can write: Qt, which takes its own switches (-style, -reverse,
    // -stylesheet=...) from the command line, is shown only the program name.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    int programNameOnly = 1;
    FennquillApplication application(programNameOnly, argv);

    ShellLibraryMarker marker;
    QtDialogs dialogs;
    SystemPasswordStore passwords;
    TfrmMain window(arguments, {marker, dialogs, &passwords});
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
