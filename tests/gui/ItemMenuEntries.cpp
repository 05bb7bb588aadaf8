// item_menu_entries PATH: prints the entries of the item menu for PATH, one a
// line, as the desktop of this process's environment offers them, and picks
// none. GIO reads the desktop's folders once per process, so a test that
// needs a desktop of its own runs this program with that environment.
#include <QApplication>
#include <QMenu>
#include <QTextStream>

#include "DesktopSession.h"
#include "MenuEntries.h"

namespace {

class PrintingDesktopSession : public fq::DesktopSession {
public:
    QAction* ChooseFromMenu(QMenu& menu, const QPoint&) override {
        QTextStream out(stdout);
        for (const QString& entry : fq::test::Entries(menu)) out << entry << '\n';
        return nullptr;
    }
    bool OpenUrl(const QUrl&) override { return false; }
    bool LaunchApplication(const QString&, const QString&) override { return false; }
    bool CallFileManager(const QString&, const QString&) override { return false; }
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 2) return 2;
    PrintingDesktopSession session;
    fq::ShowDesktopItemMenu(session, nullptr, QString::fromLocal8Bit(argv[1]), {});
    return 0;
}
