#pragma once
// Dialogs answered by the script: each says on standard output what it asks
// ("modal Task Properties", "confirm ...", "input ..."), and waits for its
// answer on standard input while the copy goes on handling events, as a
// modal dialog does. The task dialog takes "name TEXT", "progress N" and
// "description TEXT" until "ok" or "cancel".
#include "Dialogs.h"
#include "ScriptReader.h"

namespace fq::test {

class ScriptedDialogs : public Dialogs {
public:
    explicit ScriptedDialogs(ScriptReader& script) : script_(script) {}

    int RunModal(QDialog& dialog) override;
    void ShowMessage(QWidget* parent, const QString& text) override;
    bool Confirm(QWidget* parent, const QString& title, const QString& question) override;
    bool InputQuery(QWidget* parent, const QString& caption, const QString& prompt, QString& value) override;
    QString BrowseForFolder(QWidget* parent, const QString& caption) override;
    QString OpenFileName(QWidget* parent, const QString& caption) override;
    void OpenInShell(const QString& pathOrAddress) override;

private:
    // The text after "choose " or "text ", or nothing for "cancel".
    QString Choice(const QString& question, bool& chosen);

    ScriptReader& script_;
};

}  // namespace fq::test
