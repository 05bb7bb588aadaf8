/*
 * Each override appends one line naming the call and its text arguments to calls, then answers
 * from the test's fields: onModal decides a modal dialog's result, confirmAnswer a confirmation
 * after whileConfirming has run, inputAccepted and inputText a query, chosenFolder and chosenFile
 * the choosers. Tests compare calls to see which dialogs the window asked for, and in what order.
 */
#include "RecordingDialogs.h"

namespace fq::test {

int RecordingDialogs::RunModal(QDialog& dialog) {
    calls << QStringLiteral("RunModal(%1)").arg(dialog.windowTitle());
    return onModal(dialog);
}

void RecordingDialogs::ShowMessage(QWidget*, const QString& text) { calls << QStringLiteral("ShowMessage(%1)").arg(text); }

bool RecordingDialogs::Confirm(QWidget*, const QString& title, const QString& question) {
    calls << QStringLiteral("Confirm(%1, %2)").arg(title, question);
    whileConfirming();
    return confirmAnswer;
}

bool RecordingDialogs::InputQuery(QWidget*, const QString& caption, const QString& prompt, QString& value) {
    calls << QStringLiteral("InputQuery(%1, %2)").arg(caption, prompt);
    // When input is declined, value keeps whatever the caller passed in.
    if (inputAccepted) value = inputText;
    return inputAccepted;
}

QString RecordingDialogs::BrowseForFolder(QWidget*, const QString& caption) {
    calls << QStringLiteral("BrowseForFolder(%1)").arg(caption);
    return chosenFolder;
}

QString RecordingDialogs::OpenFileName(QWidget*, const QString& caption) {
    calls << QStringLiteral("OpenFileName(%1)").arg(caption);
    return chosenFile;
}

void RecordingDialogs::OpenInShell(const QString& pathOrAddress) { calls << QStringLiteral("OpenInShell(%1)").arg(pathOrAddress); }

}  // namespace fq::test
