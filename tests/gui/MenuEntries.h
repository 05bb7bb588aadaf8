#pragma once
// The item menu as the user reads it, for tests that check what it offers.
#include <QString>
#include <QStringList>

class QAction;
class QMenu;

namespace fq::test {

// An entry's text without its mnemonic marks ("&Open" reads "Open").
QString WithoutMnemonic(QString text);

// Every entry of a menu as "Open With/Editor"; "-" for a separator, with
// " (disabled)" and " (default)" where that holds.
QStringList Entries(const QMenu& menu, const QString& prefix = {});

// The entry a text of Entries() names, or nullptr.
QAction* FindEntry(const QMenu& menu, const QString& entry);

}  // namespace fq::test
