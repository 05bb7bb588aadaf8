// A copy of the program whose user is a script: the real main window, task
// dialog, plan file, hand-over and folder marks, with every question it asks
// answered on standard input (see ScriptedDialogs.h). Started like the
// program, it says "ready" once it runs; commands for its window are
// "select ID" (select and click the node), "run ACTION" (for example
// "run actEdit") and "close".
#include <QAction>

#include "FennquillApplication.h"
#include "ScriptReader.h"
#include "ScriptedDialogs.h"
#include "ShellLibraryMarker.h"
#include "uMain.h"

namespace {

QAction* ActionNamed(fq::MainActions& actions, const QString& name) {
    const std::pair<const char*, QAction*> known[] = {
        {"actNewProject", actions.actNewProject}, {"actAddTask", actions.actAddTask},
        {"actAddFolder", actions.actAddFolder},   {"actAddFile", actions.actAddFile},
        {"actRemove", actions.actRemove},         {"actRemoveTask", actions.actRemoveTask},
        {"actRemoveProject", actions.actRemoveProject}, {"actEdit", actions.actEdit}};
    for (const auto& [actionName, action] : known)
        if (name == QLatin1String(actionName)) return action;
    return nullptr;
}

void RunWindowCommand(fq::TfrmMain& window, const QString& line) {
    const QString argument = line.section(QLatin1Char(' '), 1);
    if (line.startsWith(QLatin1String("select "))) {
        window.SelectInTree(argument);
        window.vtTreeClick();
    } else if (line.startsWith(QLatin1String("run "))) {
        if (QAction* action = ActionNamed(window.Actions, argument)) action->trigger();
    } else if (line == QLatin1String("close")) {
        window.close();
    }
    fq::test::Say(QStringLiteral("done ") + line);
}

}  // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    int programNameOnly = 1;
    fq::FennquillApplication application(programNameOnly, argv);
    fq::test::ScriptReader script;
    fq::test::ScriptedDialogs dialogs(script);
    fq::ShellLibraryMarker marker;

    fq::TfrmMain window(arguments, {marker, dialogs});
    if (window.EndRequested()) return 0;
    window.show();
    QObject::connect(&script, &fq::test::ScriptReader::command, &window,
                     [&window](const QString& line) { RunWindowCommand(window, line); });
    fq::test::Say(QStringLiteral("ready"));
    return QApplication::exec();
}
