/*
 * QtDialogs answers each Dialogs request with Qt's own modal boxes, input box and file dialogs,
 * and hands paths and addresses to the desktop through QDesktopServices.
 */
#include "Dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace fq {

int QtDialogs::RunModal(QDialog& dialog) { return dialog.exec(); }

void QtDialogs::ShowMessage(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QApplication::applicationName(), text);
}

bool QtDialogs::Confirm(QWidget* parent, const QString& title, const QString& question) {
    // The box starts with no buttons and gets two added by hand, so their labels go through tr and
    // Escape can be tied to No.
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QMessageBox::tr("&Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QMessageBox::tr("&No"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    // Any way of closing but a click on Yes, Escape included, gives false.
    return box.clickedButton() == yes;
}

bool QtDialogs::InputQuery(QWidget* parent, const QString& caption, const QString& prompt, QString& value) {
    bool accepted = false;
    const QString text = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, value, &accepted);
    // On cancel, value keeps what the caller put in it.
    if (accepted) value = text;
    return accepted;
}

// Qt's dialogs answer with slashes; the plan holds the system's own
// separators, with which paths are compared.
QString QtDialogs::BrowseForFolder(QWidget* parent, const QString& caption) {
    // A cancelled dialog gives an empty string, which stays empty after the separators are
    // changed.
    return QDir::toNativeSeparators(QFileDialog::getExistingDirectory(parent, caption));
}

QString QtDialogs::OpenFileName(QWidget* parent, const QString& caption) {
    return QDir::toNativeSeparators(QFileDialog::getOpenFileName(parent, caption));
}

void QtDialogs::OpenInShell(const QString& pathOrAddress) {
    // A colon in something that names no existing file marks an address, which is passed on as
    // written; anything else, such as an existing "C:\Notes" or "/home/u/a.txt", opens as a local
    // file.
    const QUrl url = pathOrAddress.contains(QLatin1Char(':')) && !QFileInfo::exists(pathOrAddress)
                         ? QUrl(pathOrAddress)
                         : QUrl::fromLocalFile(pathOrAddress);
    QDesktopServices::openUrl(url);
}

}  // namespace fq
