#pragma once
// Every modal question the main window asks, and every hand-over to the
// desktop, goes through this one interface: the window is handed the one to
// use, so that tests can answer them.
#include <QString>

class QDialog;
class QWidget;

namespace fq {

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Shows the dialog modally; QDialog::Accepted or QDialog::Rejected.
    virtual int RunModal(QDialog& dialog) = 0;
    // A box with one sentence and an OK button.
    virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
    // A Yes/No question; true for Yes.
    virtual bool Confirm(QWidget* parent, const QString& title, const QString& question) = 0;
    // An input box; false when cancelled, else value holds what was typed.
    virtual bool InputQuery(QWidget* parent, const QString& caption, const QString& prompt, QString& value) = 0;
    // A folder browser and a file-open dialog; empty when cancelled.
    virtual QString BrowseForFolder(QWidget* parent, const QString& caption) = 0;
    virtual QString OpenFileName(QWidget* parent, const QString& caption) = 0;
    // Opens a file, folder or address with the desktop's own program for it.
    virtual void OpenInShell(const QString& pathOrAddress) = 0;
};

// Qt's own boxes and file dialogs, and the desktop's programs.
class QtDialogs : public Dialogs {
public:
    int RunModal(QDialog& dialog) override;
    void ShowMessage(QWidget* parent, const QString& text) override;
    bool Confirm(QWidget* parent, const QString& title, const QString& question) override;
    bool InputQuery(QWidget* parent, const QString& caption, const QString& prompt, QString& value) override;
    QString BrowseForFolder(QWidget* parent, const QString& caption) override;
    QString OpenFileName(QWidget* parent, const QString& caption) override;
    void OpenInShell(const QString& pathOrAddress) override;
};

}  // namespace fq
