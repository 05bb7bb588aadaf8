/*
 * Answers the program's dialogs from the script instead of a user. Each dialog announces itself
 * with one line on standard output, then takes its answer through ScriptReader::WaitForLine. That
 * call runs events while it waits, and it keeps every line for the waiting dialog rather than
 * dispatching it as a window command.
 */
#include "ScriptedDialogs.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>

#include "uTask.h"

namespace fq::test {
namespace {

// Applies one line of the script to the task dialog's controls.
void Apply(TfrmTask& task, const QString& line) {
    // The value is everything after the first space, so "name From the file manager" keeps its
    // inner spaces; lines of any other kind change nothing.
    const QString value = line.section(QLatin1Char(' '), 1);
    if (line.startsWith(QLatin1String("name ")))
        task.edtName->setText(value);
    else if (line.startsWith(QLatin1String("progress ")))
        task.TrackBar1->setValue(value.toInt());
    else if (line.startsWith(QLatin1String("description ")))
        task.Memo1->setPlainText(value);
}

}  // namespace

int ScriptedDialogs::RunModal(QDialog& dialog) {
    // The dialog is shown rather than exec'd, so only an "ok" or "cancel" line from the loop below
    // ends it.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    Say(QStringLiteral("modal ") + dialog.windowTitle());
    for (;;) {
        const QString line = script_.WaitForLine();
        if (line == QLatin1String("ok") || line == QLatin1String("cancel")) {
            dialog.hide();
            return line == QLatin1String("ok") ? QDialog::Accepted : QDialog::Rejected;
        }
        // Lines other than ok or cancel reach the controls only when the dialog is a TfrmTask; any
        // other dialog drops them.
        if (auto* task = dynamic_cast<TfrmTask*>(&dialog)) Apply(*task, line);
    }
}

void ScriptedDialogs::ShowMessage(QWidget*, const QString& text) { Say(QStringLiteral("message ") + text); }

bool ScriptedDialogs::Confirm(QWidget*, const QString&, const QString& question) {
    Say(QStringLiteral("confirm ") + question);
    // Any answer other than exactly "yes" counts as no.
    return script_.WaitForLine() == QLatin1String("yes");
}

QString ScriptedDialogs::Choice(const QString& question, bool& chosen) {
    Say(question);
    const QString line = script_.WaitForLine();
    chosen = line != QLatin1String("cancel");
    // For "text Home" this returns "Home"; a line without a space yields an empty string, but it
    // still counts as chosen.
    return chosen ? line.section(QLatin1Char(' '), 1) : QString();
}

bool ScriptedDialogs::InputQuery(QWidget*, const QString& caption, const QString&, QString& value) {
    bool chosen = false;
    const QString text = Choice(QStringLiteral("input ") + caption, chosen);
    if (chosen) value = text;
    return chosen;
}

QString ScriptedDialogs::BrowseForFolder(QWidget*, const QString& caption) {
    bool chosen = false;
    return Choice(QStringLiteral("folder ") + caption, chosen);
}

QString ScriptedDialogs::OpenFileName(QWidget*, const QString& caption) {
    bool chosen = false;
    return Choice(QStringLiteral("file ") + caption, chosen);
}

void ScriptedDialogs::OpenInShell(const QString& pathOrAddress) { Say(QStringLiteral("open ") + pathOrAddress); }

}  // namespace fq::test
