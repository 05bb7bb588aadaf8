// The item menu of a freedesktop.org desktop. Fake desktop entries and
// mimeapps.list files lie in the test's own XDG folders (the machine's own
// applications stay out); a recorder stands in for the desktop, so that no
// menu is shown and nothing is started, except where the real hand-over is
// the point: a real program started with an awkward path, and the file
// manager's D-Bus interface served on a private bus. GIO reads the desktop's
// folders once per process: a test that needs a desktop or a language of its
// own asks item_menu_entries, run with that environment.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeDatabase>
#include <QMutex>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QUrl>
#include <QWidget>
#include <stdexcept>

#include "DesktopSession.h"
#include "FileManagerBus.h"
#include "GuiTestMain.h"
#include "MenuEntries.h"
#include "PrivateSessionBus_posix.h"
#include "ScopedEnvironmentVariable_posix.h"
#include "TempFolder.h"
#include "TestEnvironment.h"

namespace fq {
namespace {

// Every fixed folder below is built from the test root, so each helper names the same place in
// every test of the run.
QString TestRootPath() { return QString::fromStdString(test::TestRoot().string()); }
// The user's folders are read from the environment at each call, so they follow whatever the test
// environment has set.
QString UserDataFolder() { return qEnvironmentVariable("XDG_DATA_HOME"); }
QString UserConfigFolder() { return qEnvironmentVariable("XDG_CONFIG_HOME"); }
// initTestCase points XDG_DATA_DIRS and XDG_CONFIG_DIRS at these two, so the desktop's system side
// is this test's own.
QString SystemDataFolder() { return TestRootPath() + QStringLiteral("/system-data"); }
QString SystemConfigFolder() { return TestRootPath() + QStringLiteral("/system-config"); }
// The blank in this folder name matters: the recorder's Exec line has to quote its path for the
// real start to find the script.
QString RecorderFolder() { return TestRootPath() + QStringLiteral("/My Tools"); }
// The recorder entry names this as its Path; the script prints its working folder, so the test can
// see that the launch used it.
QString RecorderWorkingFolder() { return TestRootPath() + QStringLiteral("/work"); }

// Missing parent folders are made first, then the text is written as UTF-8 over any earlier file;
// a failed open or write throws, so a set-up error fails at once rather than showing up later as a
// wrong menu.
void WriteText(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        throw std::runtime_error("cannot write " + path.toStdString());
}

// The multi-argument arg() fills %1 to %4 in one pass, so field codes such as %F or %u inside exec
// are left as written. more is appended raw after MimeType, so each key it carries must end in a
// newline.
QString Application(const QString& name, const QString& exec, const QString& mimeTypes, const QString& more = {}) {
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\nMimeType=%3\n%4")
        .arg(name, exec, mimeTypes, more);
}

// The programs of the fake desktop's applications, on PATH: the desktop
// leaves out an entry whose program is not installed ("uninstalled").
void WritePrograms(const QString& folder) {
    // Each name becomes an executable script in folder; "uninstalled" is deliberately left out, so
    // that entry's program is not found on PATH.
    for (const char* name : {"editor", "viewer", "addon", "dropped", "hidden", "secret", "gone", "elsewhere", "nothere",
                             "shadowed", "hexer", "files", "lister", "sheet", "pager", "coder", "notes"}) {
        const QString program = folder + QLatin1Char('/') + QString::fromLatin1(name);
        // A shebang is enough: the menu tests only need the programs to exist and be executable,
        // since the recording session stands in for starting them.
        WriteText(program, QStringLiteral("#!/bin/sh\n"));
        // Owner read, write and execute; without the execute bit the program would not count as
        // found on PATH.
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// The applications of the fake desktop, their associations and defaults.
// Lower precedence: the system's data folder; higher: the user's.
void WriteDesktop() {
    // System entries go under the folder XDG_DATA_DIRS names, so initTestCase must set that before
    // this runs.
    const QString system = SystemDataFolder() + QStringLiteral("/applications/");
    // Editor is the user's text/plain default after a missing entry, which is why it heads the
    // text file's Open With list.
    WriteText(system + "editor.desktop", Application("Editor", "editor --new %F", "text/plain;"));
    // namesTheApplicationInTheUsersLanguage relies on these keys: de_CH picks Anzeiger, de_AT
    // falls back to Betrachter, and fr_FR and C get the plain Name.
    WriteText(system + "viewer.desktop", Application("Viewer", "viewer %u", "text/plain;image/png;",
                                                     "Name[de]=Betrachter\nName[de_CH]=Anzeiger\n"));
    // Add-on claims no type itself; it reaches text/plain only through the user's Added
    // Associations, and so also shows for the code and table items, whose types are kinds of
    // text/plain.
    WriteText(system + "addon.desktop", Application("Add-on", "addon %f", ""));
    // The user's Removed Associations takes Dropped off text/plain, so no expected list holds it.
    WriteText(system + "dropped.desktop", Application("Dropped", "dropped %f", "text/plain;"));
    // Hidden, NoDisplay and an unreachable TryExec each keep their entry out of every expected
    // list, though each program exists on PATH.
    WriteText(system + "hidden.desktop", Application("Hidden", "hidden %f", "text/plain;", "Hidden=true\n"));
    WriteText(system + "secret.desktop", Application("Secret", "secret %f", "text/plain;", "NoDisplay=true\n"));
    // The program "gone" is on PATH, so only the TryExec path, which does not exist, keeps this
    // entry out.
    WriteText(system + "gone.desktop", Application("Gone", "gone %f", "text/plain;", "TryExec=/nonexistent/gone\n"));
    WriteText(system + "uninstalled.desktop", Application("Uninstalled", "uninstalled %f", "text/plain;"));
    // OnlyShowIn names a desktop other than the TestDesk and Generic that XDG_CURRENT_DESKTOP
    // lists.
    WriteText(system + "elsewhere.desktop", Application("Elsewhere", "elsewhere %f", "text/plain;", "OnlyShowIn=OtherDesk;\n"));
    // NotShowIn names TestDesk, which XDG_CURRENT_DESKTOP lists, so the entry stays out although
    // its program exists.
    WriteText(system + "nothere.desktop", Application("Not Here", "nothere %f", "text/plain;", "NotShowIn=TestDesk;\n"));
    // A Link entry is no application, so it is never offered, though it lists text/plain.
    WriteText(system + "link.desktop",
              "[Desktop Entry]\nType=Link\nName=Link\nURL=https://example.org\nMimeType=text/plain;\n");
    // The user's folder holds a Hidden entry with the same file name; it ranks higher and hides
    // this one.
    WriteText(system + "shadowed.desktop", Application("Shadowed", "shadowed %f", "text/plain;"));
    // The "&" must reach the menu as written: the expected lists and the pick row both name the
    // entry "Hex & Bytes".
    WriteText(system + "hexer.desktop", Application("Hex & Bytes", "hexer %f", "application/octet-stream;"));
    // Files is the folder's plain application; Lister, the desktop's own default, is expected
    // before it.
    WriteText(system + "files.desktop", Application("Files", "files %U", "inode/directory;"));
    // In a subfolder the desktop ID joins folder and file name with a dash, tools-lister.desktop,
    // which is how the testdesk list and the launch row name it.
    WriteText(system + "tools/lister.desktop", Application("Lister", "lister %f", "inode/directory;"));
    // An alias of text/csv.
    WriteText(system + "sheet.desktop", Application("Sheet Tool", "sheet %f", "text/x-csv;"));
    // The ID comes from the file name, termed.desktop, not from the program "pager". It claims
    // text/csv directly, while Sheet Tool claims only the alias, and the table row expects
    // Terminal Viewer first.
    WriteText(system + "termed.desktop",
              Application("Terminal Viewer", "pager %f", "text/csv;", "Terminal=true\nPath=/srv/work\n"));
    // The system's list neither adds to nor removes from the user's own entries.
    WriteText(system + "mimeapps.list",
              "[Default Applications]\ntext/plain=viewer.desktop;\n"
              "[Added Associations]\ntext/x-c++src=notes.desktop;\n"
              "[Removed Associations]\ntext/x-c++src=coder.desktop;\n");

    // User entries go under XDG_DATA_HOME and rank above the system's entries of the same name.
    const QString user = UserDataFolder() + QStringLiteral("/applications/");
    // No Exec is needed: Hidden alone makes this entry hide the system's shadowed.desktop.
    WriteText(user + "shadowed.desktop", "[Desktop Entry]\nType=Application\nName=Shadowed\nHidden=true\n");
    // Only the system list removes Coder for text/x-c++src, and the code row still expects Coder
    // first.
    WriteText(user + "coder.desktop", Application("Coder", "coder %f", "text/x-c++src;"));
    WriteText(user + "notes.desktop", Application("Notes", "notes %f", "text/markdown;"));

    // The first default is not installed: it is passed over for the next.
    WriteText(UserConfigFolder() + "/mimeapps.list",
              "[Default Applications]\ntext/plain=missing.desktop;editor.desktop;\n"
              "[Added Associations]\ntext/plain=addon.desktop;\n"
              "[Removed Associations]\ntext/plain=dropped.desktop;\n");
    // The desktop-specific list, named after the first desktop in XDG_CURRENT_DESKTOP in lower
    // case, ranks above the plain mimeapps.list; its default puts Lister first for folders.
    WriteText(UserConfigFolder() + "/testdesk-mimeapps.list",
              "[Default Applications]\ninode/directory=tools-lister.desktop;\n");

    // The types' index of each folder, as the desktop's packages keep it.
    for (const QString& folder : {system, user})
        if (QProcess::execute(QStringLiteral("update-desktop-database"), {folder}) != 0)
            throw std::runtime_error("update-desktop-database failed on " + folder.toStdString());

    // A real program, for no type: what it was started with, in its folder.
    const QString recorder = RecorderFolder() + QStringLiteral("/record-arguments");
    // The script writes the resolved working folder (pwd -P), the argument count, then each
    // argument in brackets so that blanks at either end stay visible. It writes out.tmp and then
    // renames it, so a test polling for arguments.txt never reads a half-written file.
    WriteText(recorder, QStringLiteral("#!/bin/sh\n"
                                       "{ pwd -P; echo \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } "
                                       "> '%1/out.tmp'\n"
                                       "mv '%1/out.tmp' '%1/arguments.txt'\n")
                            .arg(RecorderFolder()));
    QFile::setPermissions(recorder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The working folder named by the entry's Path is made before any launch needs it.
    QDir().mkpath(RecorderWorkingFolder());
    // The recorder path is quoted in Exec because it holds a blank; --first before %f lets the
    // test tell the fixed argument from the file's, giving a count of 2.
    WriteText(system + "recorder.desktop",
              QStringLiteral("[Desktop Entry]\nType=Application\nName=Recorder\nExec=\"%1\" --first %f\nPath=%2\n")
                  .arg(recorder, RecorderWorkingFolder()));
}

using test::Entries;
using test::FindEntry;

// Stands in for the desktop: it notes the menu it was asked to show and records each command as
// one line of text in calls, answering each with a result the test sets.
class RecordingDesktopSession : public DesktopSession {
public:
    // Shows nothing: it counts the request, keeps the position and the entries, and returns the
    // entry named by pick, or null as if closed with Escape.
    QAction* ChooseFromMenu(QMenu& menu, const QPoint& screenPosition) override {
        ++menusShown;
        shownAt = screenPosition;
        shownEntries = Entries(menu);
        return pick.isEmpty() ? nullptr : FindEntry(menu, pick);
    }

    bool OpenUrl(const QUrl& url) override {
        // Fully encoded, so the line matches expected texts built with Uri() exactly.
        calls.append(QStringLiteral("open ") + url.toString(QUrl::FullyEncoded));
        return openSucceeds;
    }

    // Id and path are joined by one blank, e.g. "launch editor.desktop" plus the item's path, the
    // form Filled produces from "{path}".
    bool LaunchApplication(const QString& applicationId, const QString& path) override {
        calls.append(QStringLiteral("launch ") + applicationId + QLatin1Char(' ') + path);
        return launchSucceeds;
    }

    bool CallFileManager(const QString& method, const QString& itemUri) override {
        calls.append(QStringLiteral("file manager ") + method + QLatin1Char(' ') + itemUri);
        return fileManagerAnswers;
    }

    // The entry to pick, such as "Open With/Editor"; empty closes the menu
    // without a pick, as Escape does.
    QString pick;
    // The three results default to success; the failure tests switch them off to reach the
    // fallbacks and the false outcome.
    bool openSucceeds = true;
    bool launchSucceeds = true;
    bool fileManagerAnswers = true;

    // noMenuForWhatNamesNoItem checks that this stays zero.
    int menusShown = 0;
    // Compared with the owner's mapToGlobal of the client point.
    QPoint shownAt;
    QStringList shownEntries;
    // Commands in the order they were asked for.
    QStringList calls;
};

// The items the menu is shown for, with names a shell would stumble over.
struct Items {
    // Members are initialised in declaration order, so folder must stay first: every member below
    // writes into it.
    test::TempFolder folder;
    QString text = QString::fromStdString(folder.WriteFile("it's \"a\" b; c.txt", "some notes\n"));
    // A name with $( ) and backticks, which a shell would expand if the path reached one unquoted.
    QString table = QString::fromStdString(folder.WriteFile("costs $(x) `y`.csv", "a,b\n1,2\n"));
    // The length argument keeps the embedded zero byte; a plain C string would end there.
    QString blob = QString::fromStdString(folder.WriteFile("blob.zzq", std::string("\x00\x01\x02\xfe\xff", 5)));
    // A C++ source file, whose type is the one the code rows' associations are about.
    QString code = QString::fromStdString(folder.WriteFile("main.cpp", "int main() {}\n"));
    QString plans = QString::fromStdString(folder.MakeFolder("Plans and; ideas"));

    // Any other kind, such as the data rows' "folder", gets the plans folder.
    QString Path(const QString& kind) const {
        if (kind == QLatin1String("text")) return text;
        if (kind == QLatin1String("table")) return table;
        if (kind == QLatin1String("blob")) return blob;
        if (kind == QLatin1String("code")) return code;
        return plans;
    }
};

// The fully encoded file URI of a local path, used both for expected texts and for the calls to
// the fake file manager.
QString Uri(const QString& path) { return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded); }

// {path}, {uri} and {folder uri} of an item put into expected texts.
QStringList Filled(QStringList texts, const QString& path) {
    // Each placeholder is replaced with the item's own value; "open {folder uri}" becomes "open"
    // plus the URI of the temporary folder holding the item.
    for (QString& text : texts)
        text.replace(QStringLiteral("{path}"), path)
            .replace(QStringLiteral("{uri}"), Uri(path))
            .replace(QStringLiteral("{folder uri}"), Uri(QFileInfo(path).absolutePath()));
    return texts;
}

// The "Open With" part of a menu's entries, without the prefix.
QStringList OpenWithEntries(const QStringList& entries) {
    // Entries outside Open With are dropped; mid(10) removes the ten characters of "Open With/",
    // so "Open With/Editor" gives "Editor".
    QStringList applications;
    for (const QString& entry : entries)
        if (entry.startsWith(QStringLiteral("Open With/"))) applications.append(entry.mid(10));
    return applications;
}

// The item menu's entries for path as item_menu_entries prints them, run
// with environment.
QStringList EntriesInProcess(const QString& path, const QProcessEnvironment& environment) {
    // A child process, since GIO reads the desktop's folders once per process; environment decides
    // which desktop and language the child sees.
    QProcess lister;
    lister.setProcessEnvironment(environment);
    lister.start(QStringLiteral(FQ_ITEM_MENU_ENTRIES), {path});
    // Waits up to a minute; a time-out, a crash or a non-zero exit throws with the child's error
    // output, which fails the test with that text.
    if (!lister.waitForFinished(60000) || lister.exitStatus() != QProcess::NormalExit || lister.exitCode() != 0)
        throw std::runtime_error("item_menu_entries failed: " + lister.readAllStandardError().toStdString());
    // One entry per line; SkipEmptyParts drops the empty piece after the final newline.
    return QString::fromUtf8(lister.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A file manager's D-Bus interface that notes each call. It lives in a
// thread of its own, so that it answers while the caller waits.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    // Returns a copy taken under the lock, since the slots run in the file manager's thread while
    // the test reads from its own.
    QStringList Calls() const {
        const QMutexLocker lock(&mutex_);
        return calls_;
    }

public slots:
    // ExportAllSlots turns these slots into the D-Bus methods the client calls.
    void ShowItems(const QStringList& uris, const QString& startupId) { Note("ShowItems", uris, startupId); }
    void ShowItemProperties(const QStringList& uris, const QString& startupId) {
        Note("ShowItemProperties", uris, startupId);
    }

private:
    // One line per call: method, URIs joined by commas, startup id in quotes; an empty id gives
    // "startup id ''", as asksTheFileManagerOverDBus expects.
    void Note(const char* method, const QStringList& uris, const QString& startupId) {
        const QMutexLocker lock(&mutex_);
        calls_.append(QString::fromLatin1(method) + QLatin1Char(' ') + uris.join(QLatin1Char(',')) +
                      QStringLiteral(" startup id '") + startupId + QLatin1Char('\''));
    }

    // Mutable so that the const Calls() can lock it.
    mutable QMutex mutex_;
    QStringList calls_;
};

}  // namespace

class DesktopMenuTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every test; the environment it sets is also inherited by each
    // item_menu_entries child.
    void initTestCase() {
        // The machine's MIME database must be found before XDG_DATA_DIRS is replaced; afterwards
        // this lookup would search only the test's folders.
        const QString mimeDatabase = QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("mime"),
                                                            QStandardPaths::LocateDirectory);
        QVERIFY2(!mimeDatabase.isEmpty(), "the shared MIME database (shared-mime-info) is needed");
        // Only the MIME database comes from the machine, none of its applications.
        QVERIFY(QDir().mkpath(SystemDataFolder()));
        // Linked rather than copied, so the system folder holds the database and nothing else from
        // the machine.
        QVERIFY(QFile::link(mimeDatabase, SystemDataFolder() + QStringLiteral("/mime")));
        qputenv("XDG_DATA_DIRS", SystemDataFolder().toUtf8());
        qputenv("XDG_CONFIG_DIRS", SystemConfigFolder().toUtf8());
        // TestDesk selects testdesk-mimeapps.list and matches NotShowIn; Generic is a second name
        // in the list.
        qputenv("XDG_CURRENT_DESKTOP", "TestDesk:Generic");
        const QString programs = TestRootPath() + QStringLiteral("/programs");
        WritePrograms(programs);
        // The fake programs come first on PATH; the rest is kept for sh and
        // update-desktop-database.
        qputenv("PATH", (programs + QLatin1Char(':') + qEnvironmentVariable("PATH")).toUtf8());
        // Last, because it needs the folders, the variables and the PATH set above.
        WriteDesktop();
    }

    void offersTheRegisteredApplicationsInOrder_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("expected");
        // The user's default before the system's; the type's own applications before those of the types it is a kind
        // of.
        QTest::newRow("text file") << "text" << QStringList{"Editor", "Add-on", "Viewer"};
        // Lister comes from the testdesk list, ahead of Files.
        QTest::newRow("folder, the desktop's own default first") << "folder" << QStringList{"Lister", "Files"};
        // The blob's contents give it no specific type, so only the application for
        // application/octet-stream is offered.
        QTest::newRow("unknown type") << "blob" << QStringList{"Hex & Bytes"};
        QTest::newRow("the system's associations leave the user's own entries alone")
            << "code" << QStringList{"Coder", "Add-on", "Editor", "Viewer"};
        // The file's type is text/csv; Sheet Tool, registered under the alias text/x-csv, is still
        // offered.
        QTest::newRow("type named by an alias")
            << "table" << QStringList{"Terminal Viewer", "Sheet Tool", "Add-on", "Editor", "Viewer"};
    }

    // No owner and no pick, so only the entries are compared, not any command.
    void offersTheRegisteredApplicationsInOrder() {
        QFETCH(QString, item);
        QFETCH(QStringList, expected);
        const Items items;
        RecordingDesktopSession desktop;
        ShowDesktopItemMenu(desktop, nullptr, items.Path(item), {});
        QCOMPARE(OpenWithEntries(desktop.shownEntries), expected);
    }

    void namesTheApplicationInTheUsersLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("language and country") << "de_CH"
                                              << "Anzeiger";
        QTest::newRow("language only") << "de_AT"
                                       << "Betrachter";
        QTest::newRow("no translation") << "fr_FR"
                                        << "Viewer";
        QTest::newRow("C locale") << "C"
                                  << "Viewer";
    }

    // The language is read once per process, so each row runs the child; LC_ALL and LC_MESSAGES
    // are removed because they would take precedence over LANG and LANGUAGE.
    void namesTheApplicationInTheUsersLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, expected);
        const Items items;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("LC_ALL"));
        environment.remove(QStringLiteral("LC_MESSAGES"));
        environment.insert(QStringLiteral("LANGUAGE"), language);
        environment.insert(QStringLiteral("LANG"), language);
        // Only the third name changes between rows: Editor and Add-on carry no translations.
        QCOMPARE(OpenWithEntries(EntriesInProcess(items.text, environment)),
                 (QStringList{"Editor", "Add-on", expected}));
    }

    void menuHoldsTheItemsCommands_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("openWith");
        QTest::newRow("text file") << "text" << QStringList{"Editor", "Add-on", "Viewer"};
        QTest::newRow("folder") << "folder" << QStringList{"Lister", "Files"};
        QTest::newRow("unknown type") << "blob" << QStringList{"Hex & Bytes"};
    }

    // Closed without a pick, as with Escape: nothing runs.
    void menuHoldsTheItemsCommands() {
        QFETCH(QString, item);
        QFETCH(QStringList, openWith);
        const Items items;
        RecordingDesktopSession desktop;
        QWidget owner;
        // A known window position makes the expected screen point definite.
        owner.setGeometry(120, 80, 300, 200);
        const QPoint clientPoint(17, 23);

        // False: nothing was picked, so no command ran.
        QVERIFY(!ShowDesktopItemMenu(desktop, &owner, items.Path(item), clientPoint));

        QStringList expected{"Open (default)"};
        for (const QString& name : openWith) expected.append("Open With/" + name);
        // The expected texts write the separator as "-".
        expected += QStringList{"-", "Show in File Manager", "Properties"};
        QCOMPARE(desktop.menusShown, 1);
        QCOMPARE(desktop.shownEntries, expected);
        QCOMPARE(desktop.shownAt, owner.mapToGlobal(clientPoint));
        QCOMPARE(desktop.calls, QStringList());
    }

    // Every XDG folder points at an empty folder, so no application is known; the menu is still
    // shown, with Open With disabled.
    void openWithIsDisabledWithoutApplications() {
        const Items items;
        const test::TempFolder empty;
        const QString emptyPath = QString::fromStdString(empty.Path().string());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"})
            environment.insert(QString::fromLatin1(variable), emptyPath);
        QCOMPARE(EntriesInProcess(items.plans, environment),
                 (QStringList{"Open (default)", "Open With (disabled)", "-", "Show in File Manager", "Properties"}));
    }

    void noMenuForWhatNamesNoItem_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing file") << TestRootPath() + "/no such file.txt";
        QTest::newRow("empty") << "";
        // A bare name counts as no item even when the working folder holds a file of that name.
        QTest::newRow("a task's name, even one the working folder holds") << "Layout";
    }

    void noMenuForWhatNamesNoItem() {
        QFETCH(QString, path);
        const test::TempFolder workingFolder;
        workingFolder.WriteFile("Layout", "x");
        // The working folder is restored before the checks, since a failed QVERIFY returns at once
        // and would leave it changed.
        const QString previousFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(QString::fromStdString(workingFolder.Path().string())));
        RecordingDesktopSession desktop;
        // A pick is set so that a menu shown by mistake would run a command and show up in calls.
        desktop.pick = QStringLiteral("Open");
        const bool ran = ShowDesktopItemMenu(desktop, nullptr, path, {});
        QDir::setCurrent(previousFolder);
        QVERIFY(!ran);
        QCOMPARE(desktop.menusShown, 0);
        QCOMPARE(desktop.calls, QStringList());
    }

    void pickingAnEntryRunsItsCommand_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("open") << "text"
                              << "Open" << QStringList{"open {uri}"};
        QTest::newRow("open with the default")
            << "text"
            << "Open With/Editor" << QStringList{"launch editor.desktop {path}"};
        QTest::newRow("open with another") << "text"
                                           << "Open With/Viewer" << QStringList{"launch viewer.desktop {path}"};
        QTest::newRow("open with a name holding &")
            << "blob"
            << "Open With/Hex & Bytes" << QStringList{"launch hexer.desktop {path}"};
        QTest::newRow("open with, an entry in a subfolder")
            << "folder"
            << "Open With/Lister" << QStringList{"launch tools-lister.desktop {path}"};
        QTest::newRow("show a file in the file manager")
            << "text"
            << "Show in File Manager" << QStringList{"file manager ShowItems {uri}"};
        QTest::newRow("show a folder in the file manager")
            << "folder"
            << "Show in File Manager" << QStringList{"file manager ShowItems {uri}"};
        QTest::newRow("properties") << "table"
                                    << "Properties" << QStringList{"file manager ShowItemProperties {uri}"};
    }

    void pickingAnEntryRunsItsCommand() {
        QFETCH(QString, item);
        QFETCH(QString, pick);
        QFETCH(QStringList, expected);
        const Items items;
        RecordingDesktopSession desktop;
        desktop.pick = pick;
        // True: the picked command started.
        QVERIFY(ShowDesktopItemMenu(desktop, nullptr, items.Path(item), {}));
        QCOMPARE(desktop.calls, Filled(expected, items.Path(item)));
    }

    void withoutAFileManagerTheContainingFolderOpens_data() {
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QString>("method");
        QTest::newRow("show in file manager") << "Show in File Manager"
                                              << "ShowItems";
        QTest::newRow("properties") << "Properties"
                                    << "ShowItemProperties";
    }

    void withoutAFileManagerTheContainingFolderOpens() {
        QFETCH(QString, pick);
        QFETCH(QString, method);
        const Items items;
        RecordingDesktopSession desktop;
        desktop.pick = pick;
        // The file manager does not answer, so the expected calls are the failed call and then
        // opening the containing folder.
        desktop.fileManagerAnswers = false;
        QVERIFY(ShowDesktopItemMenu(desktop, nullptr, items.text, {}));
        QCOMPARE(desktop.calls, Filled({"file manager " + method + " {uri}", "open {folder uri}"}, items.text));
    }

    void aCommandThatDoesNotStartGivesFalse_data() {
        QTest::addColumn<QString>("pick");
        QTest::newRow("open") << "Open";
        QTest::newRow("open with") << "Open With/Editor";
        QTest::newRow("show in file manager") << "Show in File Manager";
    }

    // Every command fails, so the result is false; the non-empty calls show that a command was
    // still tried.
    void aCommandThatDoesNotStartGivesFalse() {
        QFETCH(QString, pick);
        const Items items;
        RecordingDesktopSession desktop;
        desktop.pick = pick;
        desktop.openSucceeds = false;
        desktop.launchSucceeds = false;
        desktop.fileManagerAnswers = false;
        QVERIFY(!ShowDesktopItemMenu(desktop, nullptr, items.text, {}));
        QVERIFY(!desktop.calls.isEmpty());
    }

    // The real start, through GIO: a script in a folder with a blank in its
    // name writes down its working folder (the entry's Path) and each
    // argument it got, one per line.
    void startsARealProgramWithThePathAsOneArgument() {
        // Canonical, so it compares equal with the script's resolved paths.
        const QString here = QDir(RecorderFolder()).canonicalPath();
        // Each shell construct here would make a file named "injected" if the path passed through
        // a shell.
        const QString awkward = here + "/it's \"a\" b; touch injected $(touch injected) `touch injected` *.txt";
        // The file has to exist for the launch to take it as an item.
        WriteText(awkward, QStringLiteral("x"));

        // The real session, not the recorder: GIO starts the script from recorder.desktop.
        QVERIFY(SystemDesktopSession().LaunchApplication(QStringLiteral("recorder.desktop"), awkward));

        const QString arguments = here + "/arguments.txt";
        // The start is asynchronous; the file appears only once fully written, because the script
        // renames it into place.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(arguments), 10000);
        QFile file(arguments);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{QDir(RecorderWorkingFolder()).canonicalPath(), "2", "[--first]", "[" + awkward + "]"}));
        // No "injected" file proves the path reached the script as one argument, untouched by a
        // shell.
        QVERIFY(!QFileInfo::exists(here + "/injected"));
    }

    // An ID with no desktop entry gives false rather than starting anything.
    void anApplicationTheDesktopDoesNotKnowDoesNotStart() {
        QVERIFY(!SystemDesktopSession().LaunchApplication(QStringLiteral("no-such-application.desktop"),
                                                           QStringLiteral("/tmp")));
    }

    void asksTheFileManagerOverDBus() {
        // No real file manager is asked: the bus is the test's own.
        const test::TempFolder folder;
        // A private bus reached by address, so no real file manager can answer.
        const test::PrivateSessionBus bus(folder.Path(), test::PrivateSessionBus::Reach::ByAddress);
        const QString address = QString::fromStdString(bus.Address());
        // Two connections with different names, so that service and caller are separate peers on
        // the bus.
        QDBusConnection service = QDBusConnection::connectToBus(address, QStringLiteral("fq-file-manager"));
        QDBusConnection client = QDBusConnection::connectToBus(address, QStringLiteral("fq-client"));
        QVERIFY(service.isConnected() && client.isConnected());
        QThread thread;
        FakeFileManager fileManager;
        // The object lives in its own thread so it can answer while this thread blocks in the
        // call.
        fileManager.moveToThread(&thread);
        thread.start();
        // Quits and joins the thread on every way out, including a failed check returning early.
        const auto stopThread = qScopeGuard([&thread] {
            thread.quit();
            thread.wait();
        });
        QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &fileManager,
                                       QDBusConnection::ExportAllSlots));
        QVERIFY(service.registerService(QStringLiteral("org.freedesktop.FileManager1")));
        // The URI needn't name a real file: the fake file manager only notes it.
        const QString uri = Uri(QStringLiteral("/home/u/it's \"a\" b; c.txt"));

        const bool shown = CallFileManager(client, kShowItemsMethod, uri);
        const bool propertiesShown = CallFileManager(client, kShowItemPropertiesMethod, uri);
        // Only the service name goes; the next call finds nobody holding it.
        service.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
        const bool answeredWhenGone = CallFileManager(client, kShowItemsMethod, uri);
        // Read at once, before another call can replace the error.
        const QDBusError whyNotAnswered = client.lastError();

        // Cleanup comes before the checks, so a failed check leaves no registration or connection
        // behind.
        service.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fq-file-manager"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fq-client"));
        QVERIFY(shown);
        QVERIFY(propertiesShown);
        QCOMPARE(fileManager.Calls(),
                 (QStringList{"ShowItems " + uri + " startup id ''", "ShowItemProperties " + uri + " startup id ''"}));
        QVERIFY(!answeredWhenGone);
        // The bus itself said so at once; a call left waiting for an answer
        // would have ended in a time-out (NoReply) instead.
        QCOMPARE(whyNotAnswered.type(), QDBusError::ServiceUnknown);
    }

    void noFileManagerWithoutABus() {
        // A socket path that does not exist, so the connection never opens and the call has to
        // fail.
        const QDBusConnection none =
            QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("fq-none"));
        QVERIFY(!CallFileManager(none, kShowItemsMethod, Uri(QStringLiteral("/home/u/a.txt"))));
        QDBusConnection::disconnectFromBus(QStringLiteral("fq-none"));
    }
};

}  // namespace fq

FQ_GUI_TEST_MAIN(fq::DesktopMenuTest)

#include "DesktopMenuTest.moc"
