/*
 * Decides from argv[1] alone how the program runs. "--help" prints the usage text. The unmark-all,
 * sync and sync-settings switches each run a command without a window and return its exit status.
 * Any other call builds the GUI application and the main window with its marker, dialogs and
 * password store, and, once the window is shown, starts watching for reminders a few seconds
 * later. A switch anywhere after the first argument is not recognised, so "FQ x --help" takes x as
 * the argument.
 */
#include "MainProgram.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "Dialogs.h"
#include "ErrorLog.h"
#include "FennquillApplication.h"
#include "ReminderProgram.h"
#include "ReminderWatch.h"
#include "ShellLibraryMarker.h"
#include "SyncCommand.h"
#include "SyncSettingsCommand.h"
#include "SystemPasswordStore.h"
#include "UnmarkAllCommand.h"
#include "uMain.h"

namespace fq {
namespace {

// This is the delay from showing the window to ReminderWatch::Start.
constexpr std::chrono::seconds kRemindersAfterStart{3};

constexpr char kHelpSwitch[] = "--help";
constexpr char kUsage[] =
    "Usage: FQ [task-identifier]\n"
    "       FQ --sync\n"
    "       FQ --sync-settings [--server URL] [--user NAME] [--password-stdin]\n"
    "                          [--accept-certificate SHA256] [--sync-project PROJECT]...\n"
    "                          [--stop-project PROJECT]... [--add-list URL]... [--decline-list URL]...\n"
    "                          [--show]\n"
    "       FQ --unmark-all\n"
    "\n"
    "Without an argument FQ opens its main window; with a task's identifier only that task's dialog.\n"
    "  --sync           syncs the plan with the server set up in the Sync dialog or with\n"
    "                   --sync-settings, the password from the secret store, prints the result\n"
    "                   and ends; exit status 0 when synced\n"
    "  --sync-settings  sets up the sync without a window, all its options in one go, and ends;\n"
    "                   without options, or with --show, prints the settings (never the password):\n"
    "      --server URL                 the server's address, http:// or https://\n"
    "      --user NAME                  the user on the server\n"
    "      --password-stdin             reads the password as one line from standard input into\n"
    "                                   the secret store (typed at a terminal, it is not shown)\n"
    "      --accept-certificate SHA256  trusts the server's certificate of this SHA-256 digest\n"
    "                                   (64 hex digits, or pairs of them between colons)\n"
    "      --sync-project PROJECT       the project, by name or identifier, syncs from the next sync\n"
    "      --stop-project PROJECT       the project stops syncing; its list stays on the server\n"
    "      --add-list URL               a task list another user shares comes in at the next sync\n"
    "      --decline-list URL           a task list on the server does not come in as a project\n"
    "                                   (a project syncing with it stops)\n"
    "      --show                       prints the settings after the changes\n"
    "                   exit status 0 done, 1 the secret store did not keep the password, 2 the\n"
    "                   plan or the settings could not be read, 3 the settings could not be saved,\n"
    "                   4 an option, a value, a project or the password line was refused; on 1, 2\n"
    "                   and 4 the settings stay as they were\n"
    "  --unmark-all     takes the marker away from every folder of the plan and ends\n"
    "  --help           shows this text\n";

// argc > 1 ensures argv[1] is read only when it exists. The comparison is exact and
// case-sensitive.
bool IsSwitch(int argc, char** argv, const char* name) { return argc > 1 && std::strcmp(argv[1], name) == 0; }

int RunSync(char** argv) {
    // The count handed to Qt is 1, so it sees only the program name. Qt keeps a reference to this
    // count, which must therefore live as long as the application object.
    int programNameOnly = 1;
    QCoreApplication application(programNameOnly, argv);
    // Declared after the application object, the marker and the store are destroyed before it.
    ShellLibraryMarker marker;
    SystemPasswordStore passwords;
    return RunSyncCommand(std::cout, std::cerr, passwords, marker);
}

int RunSyncSettings(int argc, char** argv) {
    std::vector<std::string> arguments;
    // Index 2 skips the program name and the switch itself. Each argument is decoded from the
    // local 8-bit encoding and stored as UTF-8.
    for (int i = 2; i < argc; ++i) arguments.push_back(QString::fromLocal8Bit(argv[i]).toStdString());
    int programNameOnly = 1;
    QCoreApplication application(programNameOnly, argv);
    SystemPasswordStore passwords;
    // The password is read through a callable, so when it is read is left to
    // RunSyncSettingsCommand.
    return RunSyncSettingsCommand(arguments, [] { return ReadPasswordFromStandardInput(std::cerr); }, std::cout,
                                  std::cerr, passwords);
}

}  // namespace

int RunMainProgram(int argc, char** argv) {
    if (IsSwitch(argc, argv, kHelpSwitch)) {
        std::cout << kUsage;
        return 0;
    }
    if (IsSwitch(argc, argv, kUnmarkAllSwitch)) return RunUnmarkAll(std::cout, std::cerr);
    if (IsSwitch(argc, argv, kSyncSwitch)) return RunSync(argv);
    if (IsSwitch(argc, argv, kSyncSettingsSwitch)) return RunSyncSettings(argc, argv);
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
    // The marker, dialogs and password store are declared before the window and therefore outlive
    // it.
    TfrmMain window(arguments, {marker, dialogs, &passwords});
    // An early end returns 0 without starting the event loop.
    if (window.EndRequested()) return 0;
    // Without the main window, the event loop runs and no reminder watch is started.
    if (!window.ShowsMainWindow()) return QApplication::exec();
    window.show();
    // The window shows reminders itself only while no reminder program
    // runs, asked each time some are due: nothing is shown twice. They wait
    // until the window has been drawn, as they read the plan file again.
    ReminderWatch reminders(ProjectFilePath(), {MakeDesktopReminderNotifier, StartDetached, Now,
                                                [] { return !ReminderProgramRuns(); },
                                                [](const std::string& message) { ReportError(message); }});
    // The watch is the timer's context, so the call is dropped if the watch no longer exists when
    // the timer fires. The watch lives until exec returns.
    QTimer::singleShot(kRemindersAfterStart, &reminders, &ReminderWatch::Start);
    return QApplication::exec();
}

}  // namespace fq
