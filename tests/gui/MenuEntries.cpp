/*
 * Turns a QMenu into flat text lines a test can compare, and finds an action by the same
 * slash-separated path. Entries writes each action without mnemonics, marks disabled and default
 * actions, writes separators as "-" and descends into enabled submenus with the parent's text as
 * prefix. FindEntry follows such a path through the submenus, matching the plain text without
 * those marks.
 */
#include "MenuEntries.h"

#include <QMenu>

namespace fq::test {

// "&&" is parked as \x01 so only single ampersands are dropped: "Save && &Quit" becomes "Save &
// Quit".
QString WithoutMnemonic(QString text) {
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

QStringList Entries(const QMenu& menu, const QString& prefix) {
    QStringList entries;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            entries.append(QStringLiteral("-"));
            continue;
        }
        QString text = prefix + WithoutMnemonic(action->text());
        if (!action->isEnabled()) text += QStringLiteral(" (disabled)");
        if (action == menu.defaultAction()) text += QStringLiteral(" (default)");
        if (action->menu() != nullptr && action->isEnabled())
            entries += Entries(*action->menu(), text + QLatin1Char('/'));
        else
            entries.append(text);
    }
    return entries;
}

QAction* FindEntry(const QMenu& menu, const QString& entry) {
    const QString first = entry.section(QLatin1Char('/'), 0, 0);
    const QString rest = entry.section(QLatin1Char('/'), 1);
    for (QAction* action : menu.actions()) {
        if (WithoutMnemonic(action->text()) != first) continue;
        // The first action whose text matches wins. If it has no submenu, it is returned even when
        // more of the path remains.
        return rest.isEmpty() || action->menu() == nullptr ? action : FindEntry(*action->menu(), rest);
    }
    return nullptr;
}

}  // namespace fq::test
