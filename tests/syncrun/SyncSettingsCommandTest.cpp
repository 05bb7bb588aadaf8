// `FQ --sync-settings` run as a script runs it (a process of its own, the
// password piped in, no terminal), then `FQ --sync` with what it set: the
// secret store and the calendar server of the test's own.
#include <QProcess>
#include <QSslCertificate>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

#include "CertificateDigest.h"
#include "DavClient.h"
#include "GuiTestMain.h"
#include "PlanBuilder.h"
#include "PrivateSessionBus_posix.h"
#include "SyncFixture.h"
#include "SyncState.h"
#include "TempFolder.h"
#include "uMain.h"

namespace fq::test {
namespace {

// Plan project identifiers; kTwin and kOtherTwin are given the same name, "Twins", to provoke the
// ambiguous-name refusal.
constexpr char kErrands[] = "E0000000000000000000000000000001";
constexpr char kHome[] = "E0000000000000000000000000000002";
constexpr char kTwin[] = "E0000000000000000000000000000003";
constexpr char kOtherTwin[] = "E0000000000000000000000000000004";

// The exit code stays -1 when the child did not exit normally, so a crash or a kill never passes
// as status 0.
struct Run {
    int exitCode = -1;
    QString out;
    QString errors;
};

// Closing the write channel right after writing gives the child end of file, so rows such as
// "nothing" or "no line end" end instead of waiting for more input; after kStorePatience the child
// is killed and reaped.
Run RunFq(const QStringList& arguments, const QByteArray& input = {},
          const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(FQ_PROGRAM), arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(kStorePatience)) {
        process.kill();
        process.waitForFinished();
    }
    // A killed child is not a NormalExit, so it reports -1 rather than whatever exitCode holds.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// The arguments are taken by value, so prepending the option leaves the caller's list untouched.
Run SyncSettings(QStringList arguments, const QByteArray& input = {},
                 const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    arguments.prepend(QStringLiteral("--sync-settings"));
    return RunFq(arguments, input, environment);
}

// The state file's path is derived from the plan file's path, so both move together.
std::string StateFile() { return sync::SyncStateFileOf(ProjectFilePath()); }

// Binary and truncating, so the file afterwards holds exactly these bytes and nothing of what was
// there.
void Overwrite(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Throws on a load error, so a test fails loudly instead of comparing against a default state.
sync::SyncState SavedState() {
    const auto state = sync::LoadSyncState(StateFile());
    if (!state.Ok()) throw std::runtime_error(state.Error().message.toStdString());
    return state.Value();
}

// The plan file holds these projects: identifier, name.
void WritePlan(const std::vector<std::pair<std::string, std::string>>& projects) {
    // Saves a plan holding only these projects, replacing any plan file there was.
    TSFProjectManager plan;
    plan.FileName = ProjectFilePath();
    for (const auto& [id, name] : projects) AddProject(plan.Projects, id, name);
    plan.Save();
}

// What lies in the plan's folder, each file's name and bytes.
std::vector<std::string> PlanFolderEntries() {
    // Directories get a "/" suffix, files a space and their bytes, so any file added, removed or
    // changed shows up as a different entry.
    std::vector<std::string> entries;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(ProjectFilePath()).parent_path()))
        entries.push_back(entry.path().filename().string() +
                          (entry.is_regular_file() ? " " + ReadBytes(entry.path().string()) : std::string("/")));
    // The directory iterator's order is unspecified; sorting makes two listings comparable.
    std::sort(entries.begin(), entries.end());
    return entries;
}

bool PlanHolds(const char* taskId) {
    // Reads the plan as saved on disk, so it sees what a separate FQ process wrote.
    const TSFProjectManager plan = LoadedPlan(ProjectFilePath());
    std::string projectId;
    return plan.FindTaskProject(taskId, projectId);
}

// The server has a task list for the project, where a sync makes it.
bool ListOnServer(const CalendarServer& server, const std::string& projectId, const QByteArray& certificate = {}) {
    DavClient client(QString::fromStdString(server.BaseUrl()), QString::fromStdString(server.User()),
                     QString::fromStdString(server.Password()));
    // An empty certificate accepts nothing extra; the TLS test passes the server's digest so the
    // check itself can reach that server.
    client.AcceptCertificate(certificate);
    const QString path = QString::fromStdString(server.HomePath() + projectId + "/");
    return client.Send("PROPFIND", path, {}, {{"Depth", "0"}}).status == 207;
}

// Takes the SHA-256 digest of the first certificate in the server's file and throws when the file
// holds none.
QByteArray DigestOfCertificate(const RadicaleServer& server) {
    const QList<QSslCertificate> certificates =
        QSslCertificate::fromPath(QString::fromStdString(server.CertificateFile().string()));
    if (certificates.isEmpty()) throw std::runtime_error("no certificate in " + server.CertificateFile().string());
    return certificates.first().digest(QCryptographicHash::Sha256);
}

// The password is not among the arguments: --password-stdin makes the command read it from
// standard input.
QStringList SetUpArguments(const CalendarServer& server) {
    return {QStringLiteral("--server"), QString::fromStdString(ServerUrl(server)), QStringLiteral("--user"),
            QString::fromStdString(server.User()), QStringLiteral("--password-stdin")};
}

// The form echo would pipe: the password and one line end.
QByteArray PasswordLine(const CalendarServer& server) { return QByteArray::fromStdString(server.Password()) + '\n'; }

// The error output must be exactly one line carrying the command's prefix: it starts with it,
// holds a single newline and ends with it; on failure the whole error text is printed.
#define ONE_REFUSAL_LINE(run)                                                                            \
    QVERIFY2((run).errors.startsWith(QStringLiteral("FQ --sync-settings: ")) &&                          \
                 (run).errors.count(QLatin1Char('\n')) == 1 && (run).errors.endsWith(QLatin1Char('\n')), \
             qPrintable((run).errors))

}  // namespace

// The secret store scope lives through every test, while the calendar server world is made anew
// for each one.
class SyncSettingsCommandTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SecretStoreScope> store_;
    std::unique_ptr<SyncWorld> world_;

private slots:
    void initTestCase() { store_ = std::make_unique<SecretStoreScope>(); }

    void init() {
        // Removing the plan and state files makes each test start from no settings at all.
        world_ = std::make_unique<SyncWorld>(false);
        std::filesystem::remove(ProjectFilePath());
        std::filesystem::remove(StateFile());
    }

    // The server, the user, the password piped in and a project named:
    // then `FQ --sync` makes the project's list and takes the server's task.
    void aScriptSetsUpTheSyncThatFqSyncUses() {
        WritePlan({{kErrands, "Errands"}, {kHome, "Home"}});
        QStringList arguments = SetUpArguments(world_->server);
        arguments << QStringLiteral("--sync-project") << QStringLiteral("Errands");
        // The project is named by its name here; another test names it by its identifier.
        const Run set = SyncSettings(arguments, PasswordLine(world_->server));
        QVERIFY2(set.exitCode == 0, qPrintable(set.errors));
        QVERIFY2(set.errors.isEmpty(), qPrintable(set.errors));
        // The piped password reached the secret store under the server's account.
        QCOMPARE(StoredPassword(StoreAccountOf(world_->server)), QString::fromLatin1(RadicaleServer::kPassword));
        // The state file never carries the password itself.
        QVERIFY(ReadBytes(StateFile()).find(RadicaleServer::kPassword) == std::string::npos);
        // Setting up alone does not touch the server: the list is made only by the sync that
        // follows.
        QVERIFY(!ListOnServer(world_->server, kErrands));

        const Run synced = RunFq({QStringLiteral("--sync")});
        QVERIFY2(synced.exitCode == 0, qPrintable(synced.errors));
        QVERIFY(ListOnServer(world_->server, kErrands));
        // Home was never named to sync, so no list is made for it.
        QVERIFY(!ListOnServer(world_->server, kHome));
        // The sync also brought the server's own task into the plan.
        QVERIFY(PlanHolds(kServerTask));
    }

    // How scripts hand a password over: echo, a file, pass (the first line)
    // and secret-tool (no line end); a line that gives none is refused, and
    // the password stored before stays.
    void thePasswordLine_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("stored");
        QTest::newRow("a line") << QByteArray("new secret, with spaces\n") << 0
                                << QStringLiteral("new secret, with spaces");
        QTest::newRow("no line end") << QByteArray("new secret") << 0 << QStringLiteral("new secret");
        QTest::newRow("CR LF") << QByteArray("new secret\r\n") << 0 << QStringLiteral("new secret");
        QTest::newRow("the first of several lines") << QByteArray("first\nsecond\n") << 0 << QStringLiteral("first");
        QTest::newRow("UTF-8") << QByteArray("pässwörd\n") << 0 << QStringLiteral("pässwörd");
        // 1024 bytes is the longest password taken; one byte more is refused with status 4.
        QTest::newRow("the longest") << QByteArray(1024, 'x') + '\n' << 0 << QString(1024, QLatin1Char('x'));
        QTest::newRow("one byte longer") << QByteArray(1025, 'x') + '\n' << 4 << QStringLiteral("stored before");
        // A megabyte without any line end is refused as well.
        QTest::newRow("an endless stream") << QByteArray(1 << 20, 'x') << 4 << QStringLiteral("stored before");
        QTest::newRow("an empty line") << QByteArray("\n") << 4 << QStringLiteral("stored before");
        QTest::newRow("nothing") << QByteArray() << 4 << QStringLiteral("stored before");
        // Bytes that are not valid UTF-8 are refused.
        QTest::newRow("no UTF-8") << QByteArray("\xff\xfe\n") << 4 << QStringLiteral("stored before");
        // The explicit length of 4 keeps the NUL inside the array, since the literal alone would
        // end at it.
        QTest::newRow("a NUL") << QByteArray("a\0b\n", 4) << 4 << QStringLiteral("stored before");
    }

    void thePasswordLine() {
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QString, stored);
        // A password stored first lets the refused rows show that a refusal leaves it as it was.
        StorePassword(StoreAccountOf(world_->server), QStringLiteral("stored before"));
        const Run set = SyncSettings(SetUpArguments(world_->server), input);
        QCOMPARE(set.exitCode, exitCode);
        if (exitCode != 0) ONE_REFUSAL_LINE(set);
        QCOMPARE(StoredPassword(StoreAccountOf(world_->server)), stored);
        // The state file is written only on success; init removed any earlier one.
        QCOMPARE(std::filesystem::exists(StateFile()), exitCode == 0);
    }

    // A password already in the store is used as it is.
    void settingsWithoutAPasswordKeepTheOneStored() {
        WritePlan({{kErrands, "Errands"}});
        StorePassword(StoreAccountOf(world_->server), QString::fromLatin1(RadicaleServer::kPassword));
        // No --password-stdin, and the project given by its identifier rather than its name.
        const Run set = SyncSettings({QStringLiteral("--server"), QString::fromStdString(ServerUrl(world_->server)),
                                      QStringLiteral("--user"), QString::fromLatin1(RadicaleServer::kUser),
                                      QStringLiteral("--sync-project"), QString::fromLatin1(kErrands)});
        QVERIFY2(set.exitCode == 0, qPrintable(set.errors));
        QCOMPARE(StoredPassword(StoreAccountOf(world_->server)), QString::fromLatin1(RadicaleServer::kPassword));
        const Run synced = RunFq({QStringLiteral("--sync")});
        QVERIFY2(synced.exitCode == 0, qPrintable(synced.errors));
        QVERIFY(ListOnServer(world_->server, kErrands));
    }

    // A certificate no system trusts: `FQ --sync` fails and says how to
    // trust it; accepted by the digest of the server's certificate file, in
    // the form fingerprints are shown, the sync goes through.
    void aCertificateAcceptedByItsDigestLetsTheSyncThrough() {
        // A TLS server whose certificate no system trusts.
        const RadicaleServer tls(RadicaleServer::Options{RadicaleServer::Transport::Tls});
        const QByteArray digest = DigestOfCertificate(tls);
        WritePlan({{kErrands, "Errands"}});
        QStringList arguments = SetUpArguments(tls);
        arguments << QStringLiteral("--sync-project") << QStringLiteral("Errands");
        const Run set = SyncSettings(arguments, PasswordLine(tls));
        QVERIFY2(set.exitCode == 0, qPrintable(set.errors));

        const Run refused = RunFq({QStringLiteral("--sync")});
        QCOMPARE(refused.exitCode, 1);
        // The refusal names the exact command to run, with the fingerprint in the form
        // FingerprintOf gives.
        QVERIFY2(refused.errors.contains(QStringLiteral("To trust this certificate: FQ --sync-settings "
                                                        "--accept-certificate ") +
                                         FingerprintOf(digest)),
                 qPrintable(refused.errors));
        // The check passes the digest itself, so it does reach the server and sees that the
        // refused sync made no list.
        QVERIFY(!ListOnServer(tls, kErrands, digest));

        const Run accepted = SyncSettings({QStringLiteral("--accept-certificate"), FingerprintOf(digest)});
        QVERIFY2(accepted.exitCode == 0, qPrintable(accepted.errors));
        // The state keeps the accepted digest as hex without separators, whatever form it was
        // given in.
        QCOMPARE(SavedState().certificate, digest.toHex().toStdString());
        const Run synced = RunFq({QStringLiteral("--sync")});
        QVERIFY2(synced.exitCode == 0, qPrintable(synced.errors));
        QVERIFY(ListOnServer(tls, kErrands, digest));
    }

    // Every setting, each project and whether it syncs; the password only
    // as being there. Without options the same.
    void showPrintsTheSettingsButNeverThePassword() {
        WritePlan({{kErrands, "Errands"}, {kHome, "Home"}});
        const std::string server = ServerUrl(world_->server);
        const std::string shared = server + "other/shared/";
        const std::string declined = server + "tester/old/";
        QStringList arguments = SetUpArguments(world_->server);
        // 64 hex digits "A" make 32 bytes of 0xaa, the digest the expected text shows through
        // FingerprintOf.
        arguments << QStringLiteral("--sync-project") << QStringLiteral("Errands") << QStringLiteral("--add-list")
                  << QString::fromStdString(shared) << QStringLiteral("--decline-list")
                  << QString::fromStdString(declined) << QStringLiteral("--accept-certificate")
                  << QString(64, QLatin1Char('A'));
        const Run set = SyncSettings(arguments, PasswordLine(world_->server));
        QVERIFY2(set.exitCode == 0, qPrintable(set.errors));

        // Errands has no list yet, so it "starts syncing at the next sync"; Home was not named and
        // does not sync.
        const QString expected = QString::fromStdString("Server: " + server +
                                                        "\nUser: tester\nPassword: in the secret store\n"
                                                        "Accepted certificate: SHA-256 " +
                                                        FingerprintOf(QByteArray(32, '\xaa')).toStdString() +
                                                        "\nProjects:\n  Errands [" + kErrands +
                                                        "]: starts syncing at the next sync\n"
                                                        "  Home [" +
                                                        kHome + "]: does not sync\nLists added by their address:\n  " +
                                                        shared + "\nLists declined:\n  " + declined + "\n");
        // --show and no options at all must print the same text.
        for (const QStringList& asked : {QStringList{QStringLiteral("--show")}, QStringList{}}) {
            const Run shown = SyncSettings(asked);
            QVERIFY2(shown.exitCode == 0, qPrintable(shown.errors));
            QCOMPARE(shown.out, expected);
            QVERIFY(!shown.out.contains(QString::fromLatin1(RadicaleServer::kPassword)));
        }
    }

    // A user without a password in the store is told so.
    void showSaysWhenNoPasswordIsStored() {
        // Settings and --show in one run: the show reports the user just given, who has nothing
        // stored.
        const Run set =
            SyncSettings({QStringLiteral("--server"), QString::fromStdString(ServerUrl(world_->server)),
                          QStringLiteral("--user"), QStringLiteral("nobody-stored"), QStringLiteral("--show")});
        QVERIFY2(set.exitCode == 0, qPrintable(set.errors));
        QVERIFY2(set.out.contains(QStringLiteral("\nPassword: not in the secret store\n")), qPrintable(set.out));
    }

    // The server's list declined: its project stops syncing and does not
    // come back at the next sync; named again, it syncs with its list.
    void aListDeclinedStopsItsProjectUntilItIsNamedAgain() {
        WriteSettings(ServerUrl(world_->server), RadicaleServer::kUser);
        StorePassword(StoreAccountOf(world_->server), QString::fromLatin1(RadicaleServer::kPassword));
        const Run first = RunFq({QStringLiteral("--sync")});
        QVERIFY2(first.exitCode == 0, qPrintable(first.errors));
        // The first sync maps the server's project to its list; its URL is kept to compare at the
        // end.
        sync::SyncState synced = SavedState();
        QVERIFY(synced.ListOfProject(kServerProject) != nullptr);
        const std::string url = synced.ListOfProject(kServerProject)->url;

        const Run declined = SyncSettings({QStringLiteral("--decline-list"), QString::fromStdString(url)});
        QVERIFY2(declined.exitCode == 0, qPrintable(declined.errors));
        // Declining drops the project's list from the state at once, before any sync.
        QVERIFY(SavedState().ListOfProject(kServerProject) == nullptr);
        const Run quiet = RunFq({QStringLiteral("--sync")});
        QVERIFY2(quiet.exitCode == 0, qPrintable(quiet.errors));
        // The next sync does not map the declined list to the project again.
        QVERIFY(SavedState().ListOfProject(kServerProject) == nullptr);
        // Declining keeps the project's task in the plan.
        QVERIFY(PlanHolds(kServerTask));

        // The project is named by its name in the plan, which the first sync brought in.
        const Run named = SyncSettings({QStringLiteral("--sync-project"), QStringLiteral("Shared")});
        QVERIFY2(named.exitCode == 0, qPrintable(named.errors));
        const Run again = RunFq({QStringLiteral("--sync")});
        QVERIFY2(again.exitCode == 0, qPrintable(again.errors));
        sync::SyncState syncedAgain = SavedState();
        QVERIFY(syncedAgain.ListOfProject(kServerProject) != nullptr);
        // Named again, the project syncs with the same list it had, not a new one.
        QCOMPARE(syncedAgain.ListOfProject(kServerProject)->url, url);
    }

    // A list another user shares lies outside the user's home, where no
    // sync finds it: added by its address, the next `FQ --sync` brings it in
    // as a project, with its to-do.
    void aListAddedByItsAddressComesInAtTheNextSync() {
        // The partner option provides a second user besides kUser.
        const RadicaleServer server(RadicaleServer::Options{.partner = true});
        // The list lies in the owner's home, outside the partner's home.
        const std::string listPath = std::string("/") + RadicaleServer::kUser + "/" + RadicaleServer::kSharedList + "/";
        DavClient owner(QString::fromStdString(server.BaseUrl()), RadicaleServer::kUser, RadicaleServer::kPassword);
        // 201: the owner's list was made.
        QCOMPARE(owner.MakeTaskList(QString::fromStdString(listPath), QStringLiteral("Shared work")).status, 201);
        // iCalendar lines end in CR LF.
        const QByteArray todo =
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VTODO\r\n"
            "UID:water-the-plants\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Water the plants\r\n"
            "END:VTODO\r\nEND:VCALENDAR\r\n";
        QCOMPARE(owner
                     .Send("PUT", QString::fromStdString(listPath) + QStringLiteral("water.ics"), todo,
                           {{"Content-Type", "text/calendar"}})
                     .status,
                 201);
        const std::string listUrl = server.BaseUrl() + listPath;

        // The partner sets up the sync and adds the owner's list by its full address.
        const Run set = SyncSettings(
            {QStringLiteral("--server"), QString::fromStdString(server.BaseUrl() + "/"), QStringLiteral("--user"),
             QString::fromLatin1(RadicaleServer::kPartner), QStringLiteral("--password-stdin"),
             QStringLiteral("--add-list"), QString::fromStdString(listUrl)},
            QByteArray(RadicaleServer::kPassword) + '\n');
        QVERIFY2(set.exitCode == 0, qPrintable(set.errors));
        const Run synced = RunFq({QStringLiteral("--sync")});
        QVERIFY2(synced.exitCode == 0, qPrintable(synced.errors));

        QVERIFY(SavedState().ListAt(listUrl) != nullptr);
        const TSFProjectManager plan = LoadedPlan(ProjectFilePath());
        // init removed the plan, so the one project is the one the added list brought in.
        QCOMPARE(plan.Projects.Count(), 1);
        const TSFProject& project = plan.Projects.Items(0);
        QCOMPARE(project.ProjectName, std::string("Shared work"));
        QCOMPARE(project.Tasks.Count(), 1);
        QCOMPARE(project.Tasks.Items(0).TaskName, std::string("Water the plants"));
    }

    // Whatever is refused, or cannot be read, leaves the state file byte
    // for byte, says why in one line and exits with its status.
    void refusalsLeaveTheStateFileAsItWas_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("spoiled");  // "state" or "plan": that file holds no XML
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");
        // A server other than the test's own, to be sure no part of a refused command is kept.
        const QString other = QStringLiteral("http://other.example/");
        QTest::newRow("an unknown option") << QStringList{QStringLiteral("--servr"), other} << QByteArray() << QString()
                                           << 4 << QStringLiteral("\"--servr\" is no option");
        QTest::newRow("a value missing") << QStringList{QStringLiteral("--user")} << QByteArray() << QString() << 4
                                         << QStringLiteral("--user needs a value");
        QTest::newRow("a certificate that is no digest")
            << QStringList{QStringLiteral("--accept-certificate"), QStringLiteral("AB:CD")} << QByteArray() << QString()
            << 4 << QStringLiteral("is not a SHA-256 digest");
        QTest::newRow("a project that does not exist")
            << QStringList{QStringLiteral("--sync-project"), QStringLiteral("Nowhere")} << QByteArray() << QString()
            << 4 << QStringLiteral("no project of the plan has the name or the identifier \"Nowhere\"");
        QTest::newRow("a name two projects share")
            << QStringList{QStringLiteral("--stop-project"), QStringLiteral("Twins")} << QByteArray() << QString() << 4
            << QStringLiteral("several projects are named \"Twins\"; give one of their identifiers: %1, %2")
                   .arg(QLatin1String(kTwin), QLatin1String(kOtherTwin));
        QTest::newRow("a project both to sync and to stop")
            << QStringList{QStringLiteral("--sync-project"), QStringLiteral("Home"), QStringLiteral("--stop-project"),
                           QLatin1String(kHome)}
            << QByteArray() << QString() << 4 << QStringLiteral("is both to sync");
        // A refusal applies nothing, even the options that were fine.
        QTest::newRow("good settings beside a bad one")
            << QStringList{QStringLiteral("--server"),       other,
                           QStringLiteral("--sync-project"), QStringLiteral("Home"),
                           QStringLiteral("--stop-project"), QStringLiteral("Nowhere")}
            << QByteArray() << QString() << 4 << QStringLiteral("\"Nowhere\"");
        QTest::newRow("a server with an empty password line")
            << QStringList{QStringLiteral("--server"), other, QStringLiteral("--password-stdin")} << QByteArray("\n")
            << QString() << 4 << QStringLiteral("The password line on standard input is empty.");
        // Files that cannot be read end with status 2, arguments that are refused with 4.
        QTest::newRow("an unreadable state")
            << QStringList{QStringLiteral("--user"), QStringLiteral("ana")} << QByteArray() << QStringLiteral("state")
            << 2 << QStringLiteral("The sync state ");
        QTest::newRow("an unreadable plan")
            << QStringList{QStringLiteral("--sync-project"), QStringLiteral("Home")} << QByteArray()
            << QStringLiteral("plan") << 2 << QString::fromStdString(ProjectFilePath());
    }

    void refusalsLeaveTheStateFileAsItWas() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(QString, spoiled);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        WritePlan({{kErrands, "Errands"}, {kHome, "Home"}, {kTwin, "Twins"}, {kOtherTwin, "Twins"}});
        // This first run is refused, since two projects are named "Twins", and must leave no state
        // file.
        const Run set = SyncSettings({QStringLiteral("--server"), QString::fromStdString(ServerUrl(world_->server)),
                                      QStringLiteral("--user"), QString::fromLatin1(RadicaleServer::kUser),
                                      QStringLiteral("--sync-project"), QStringLiteral("Errands"),
                                      QStringLiteral("--stop-project"), QStringLiteral("Twins")});
        QVERIFY2(set.exitCode == 4 && set.errors.contains(QStringLiteral("Twins")), qPrintable(set.errors));
        QVERIFY(!std::filesystem::exists(StateFile()));
        // With one twin's identifier the same settings go through and write the state file the
        // refusals compare against.
        const Run fine = SyncSettings({QStringLiteral("--server"), QString::fromStdString(ServerUrl(world_->server)),
                                       QStringLiteral("--user"), QString::fromLatin1(RadicaleServer::kUser),
                                       QStringLiteral("--sync-project"), QStringLiteral("Errands"),
                                       QStringLiteral("--stop-project"), QLatin1String(kTwin)});
        QVERIFY2(fine.exitCode == 0, qPrintable(fine.errors));
        // The state or plan is spoiled only after the good state was written, so the refused
        // command meets a file it cannot read.
        if (spoiled == QLatin1String("state")) Overwrite(StateFile(), "<FennquillSync");
        if (spoiled == QLatin1String("plan")) Overwrite(ProjectFilePath(), "<Projects");
        const std::string before = ReadBytes(StateFile());
        // The folder listing catches any file a refusal might leave behind, such as a new or
        // changed one.
        const std::vector<std::string> entriesBefore = PlanFolderEntries();

        const Run refused = SyncSettings(arguments, input);
        QCOMPARE(refused.exitCode, exitCode);
        QVERIFY2(refused.errors.contains(said), qPrintable(refused.errors));
        ONE_REFUSAL_LINE(refused);
        // A refusal prints nothing on standard output.
        QVERIFY2(refused.out.isEmpty(), qPrintable(refused.out));
        QCOMPARE(ReadBytes(StateFile()), before);
        QCOMPARE(PlanFolderEntries(), entriesBefore);
    }

    // A desktop whose secret store cannot keep the password: said, and
    // nothing else set either.
    void aPasswordNoStoreKeepsLeavesTheSettings() {
        // The state file is written first, so the test can show that the refusal leaves it byte
        // for byte.
        WriteSettings(ServerUrl(world_->server), RadicaleServer::kUser);
        const std::string before = ReadBytes(StateFile());
        const TempFolder folder;
        // A private session bus with no secret store behind it; only the child reaches it, through
        // the address put in its environment.
        const PrivateSessionBus storeless(folder.Path(), PrivateSessionBus::Reach::ByAddress);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromStdString(storeless.Address()));

        const Run refused =
            SyncSettings({QStringLiteral("--user"), QStringLiteral("ana"), QStringLiteral("--password-stdin")},
                         QByteArray("secret\n"), environment);
        // A store that cannot keep the password ends with status 1, not the 4 of refused
        // arguments.
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.errors.contains(QStringLiteral("the password could not be kept for ana@")),
                 qPrintable(refused.errors));
        ONE_REFUSAL_LINE(refused);
        QCOMPARE(ReadBytes(StateFile()), before);
    }

    // Without settings `FQ --sync` names both ways of setting it up.
    void fqSyncTellsHowToSetItUp() {
        const Run run = RunFq({QStringLiteral("--sync")});
        // Without any settings the sync exits with status 2.
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.errors.contains(QStringLiteral("Sync dialog")) &&
                     run.errors.contains(QStringLiteral("FQ --sync-settings")),
                 qPrintable(run.errors));
    }
};

}  // namespace fq::test

// QCoreApplication: the tests run child processes and need no widgets.
FQ_GUI_TEST_MAIN_WITH(fq::test::SyncSettingsCommandTest, QCoreApplication)
#include "SyncSettingsCommandTest.moc"
