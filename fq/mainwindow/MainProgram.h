#pragma once
// The program from its entry to its exit.

namespace fq {

// Sets up the application, runs the main window's start-up, and the event
// loop unless the start-up ended the program already; with --unmark-all,
// --sync or --sync-settings as its first argument, only that
// (UnmarkAllCommand.h, SyncCommand.h, SyncSettingsCommand.h).
int RunMainProgram(int argc, char** argv);

}  // namespace fq
