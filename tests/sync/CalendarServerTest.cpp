// The real calendar server of the tests, Debian's radicale or the one the
// test run asks for (CalendarServerChoice.h), spoken to with Qt Network: a
// task list made on it holds the to-dos the mapping writes, and the server
// guards them with their ETags, its users' passwords and, over TLS (radicale
// only), its certificate.
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QSslCertificate>
#include <QTest>

#include <memory>
#include <string>

#include "CalendarServerChoice.h"
#include "DavClient.h"
#include "DateTime.h"
#include "GuiTestMain.h"
#include "RadicaleServer.h"
#include "TodoReading.h"
#include "TodoWriting.h"

namespace fq::test {
namespace {

// The task list's path segment and the project identifier the mapping gets; TaskListPath puts it
// right after the server's home, so every test's to-dos sit in a list named by it.
const std::string kProjectId = "0123456789ABCDEF0123456789ABCDEF";
const std::string kTaskId = "A1B2C3D4E5F60718293A4B5C6D7E8F90";
// Fixed time handed to the mapping as its present moment; the replacing test passes kNow + 60 to
// its update.
constexpr std::time_t kNow = 1767225600;

// Header set for every to-do body; With copies it before adding a condition, so this constant
// keeps its one header across all calls.
const Headers kCalendarText = {{"Content-Type", "text/calendar; charset=utf-8"}};

// A task full of text the iCalendar form has to escape or fold: semicolons and commas in the name,
// a newline in the description and folder path, non-ASCII letters, file names with edge spaces and
// a percent sign, plus a parent and one folder with its own file. The round trip compares every
// one of these fields.
TSFTask Task() {
    TSFTask task;
    task.ID = kTaskId;
    task.TaskName = "Send the offer, signed; then call";
    task.Description = "Line one\nLine two, with a comma";
    task.Priority = 5;
    task.Progress = 4;
    task.StartDate = EncodeDateTime({2026, 3, 2, 0, 0, 0});
    task.EndDate = EncodeDateTime({2026, 3, 6, 23, 59, 59});
    task.ParentID = "FEDCBA9876543210FEDCBA9876543210";
    TSFFolder& folder = task.Folders.Add();
    folder.ID = "00112233445566778899AABBCCDDEEFF";
    folder.Name = "Offer; draft, v2";
    folder.Path = "/home/user/Offers/Müller, GmbH; 2026\nfinal";
    folder.TaskID = kTaskId;
    folder.Files = {"/home/user/Offers/Müller, GmbH; 2026\nfinal/offer,1.odt"};
    task.Files = {" C:\\Users\\new\\table,1;2.ods ", "/tmp/100%"};
    return task;
}

// qFatal ends the whole test program when the mapping fails, so callers always get a body; the
// mapping's own message goes into the fatal text.
QByteArray TodoText(const TSFTask& task) {
    const sync::TodoResult<std::string> text = sync::NewTodoText(task, kProjectId, kNow);
    if (!text.Ok()) qFatal("the mapping wrote no to-do: %s", text.Error().message.c_str());
    return QByteArray::fromStdString(text.Value());
}

// Takes the headers by value and returns the grown copy: With(kCalendarText, "If-None-Match", "*")
// yields two headers and leaves kCalendarText with one.
Headers With(Headers headers, const QByteArray& name, const QByteArray& value) {
    headers.append({name, value});
    return headers;
}

QString TaskListPath(const CalendarServer& server) { return QString::fromStdString(server.HomePath() + kProjectId + "/"); }

QString TodoPath(const CalendarServer& server) { return TaskListPath(server) + QString::fromStdString(kTaskId) + ".ics"; }

// Reads the certificate file radicale serves and returns the SHA-256 digest of its first
// certificate, or an empty array when the file holds none; the TLS test checks for 32 bytes to
// catch that.
QByteArray CertificateDigest(const RadicaleServer& server) {
    const QList<QSslCertificate> certificates =
        QSslCertificate::fromPath(QString::fromStdString(server.CertificateFile().string()));
    return certificates.isEmpty() ? QByteArray() : certificates.first().digest(QCryptographicHash::Sha256);
}

// QCOMPARE returns from this helper at the first mismatch, not from the calling slot; the failure
// is still recorded for the test function.
void CompareTasks(const TSFTask& actual, const TSFTask& expected) {
    QCOMPARE(actual.ID, expected.ID);
    QCOMPARE(actual.TaskName, expected.TaskName);
    QCOMPARE(actual.Description, expected.Description);
    QCOMPARE(actual.Priority, expected.Priority);
    QCOMPARE(actual.Progress, expected.Progress);
    QCOMPARE(actual.StartDate, expected.StartDate);
    QCOMPARE(actual.EndDate, expected.EndDate);
    QCOMPARE(actual.ParentID, expected.ParentID);
    QCOMPARE(actual.Files, expected.Files);
    // Counts first, so the loop can index both folder lists by the same bounds.
    QCOMPARE(actual.Folders.Count(), expected.Folders.Count());
    for (int i = 0; i < actual.Folders.Count(); ++i) {
        QCOMPARE(actual.Folders.Items(i).ID, expected.Folders.Items(i).ID);
        QCOMPARE(actual.Folders.Items(i).Name, expected.Folders.Items(i).Name);
        QCOMPARE(actual.Folders.Items(i).Path, expected.Folders.Items(i).Path);
        QCOMPARE(actual.Folders.Items(i).Files, expected.Folders.Items(i).Files);
    }
}

}  // namespace

// Each slot starts a server of its own, so no task list or to-do carries over from one scenario to
// the next.
class CalendarServerTest : public QObject {
    Q_OBJECT

private:
    // Client with the user and password the server was started with.
    static DavClient ClientOf(const CalendarServer& server) {
        return ClientOf(server, QString::fromStdString(server.Password()));
    }

    // Lets a test present a password other than the server's.
    static DavClient ClientOf(const CalendarServer& server, const QString& password) {
        return DavClient(QString::fromStdString(server.BaseUrl()), QString::fromStdString(server.User()), password);
    }

    // The server of the test run, with the project's task list made on it.
    static std::unique_ptr<CalendarServer> ServerWithTaskList() {
        // Which server this is depends on the run's choice, not on the test.
        return WithTaskList([] { return StartChosenCalendarServer(); });
    }

    // radicale with its users file in the encryption, and the task list.
    static std::unique_ptr<CalendarServer> RadicaleWithTaskList(const std::string& passwordEncryption) {
        // The lambda holds passwordEncryption by reference; WithTaskList calls it before this
        // function returns, while the string still lives.
        return WithTaskList([&passwordEncryption]() -> std::unique_ptr<CalendarServer> {
            return std::make_unique<RadicaleServer>(
                RadicaleServer::Options{RadicaleServer::Transport::Http, passwordEncryption});
        });
    }

    // Starts the server through start, turns a start failure into qFatal, then makes the project's
    // task list with the server's own credentials. Anything but 201 ends the run, so every caller
    // gets a server already holding an empty list at TaskListPath.
    template <typename Start>
    static std::unique_ptr<CalendarServer> WithTaskList(const Start& start) {
        std::unique_ptr<CalendarServer> server;
        try {
            server = start();
        } catch (const std::exception& failure) {
            qFatal("no server: %s", failure.what());
        }
        DavClient client = ClientOf(*server);
        const DavAnswer made = client.MakeTaskList(TaskListPath(*server), "Project");
        if (made.status != 201) qFatal("no task list: %d %s", made.status, qPrintable(made.errorText));
        return server;
    }

private slots:
    // If-None-Match "*" creates only where nothing is stored; 201 plus an ETag, then the same ETag
    // on GET, show the server kept this very version, and ReadTodo must give back every field of
    // Task().
    void aTodoWrittenByTheMappingComesBackAsItsTask() {
        const std::unique_ptr<CalendarServer> server = ServerWithTaskList();
        DavClient client = ClientOf(*server);
        const TSFTask task = Task();

        const DavAnswer put = client.Send("PUT", TodoPath(*server), TodoText(task), With(kCalendarText, "If-None-Match", "*"));
        QCOMPARE(put.status, 201);
        QVERIFY(!put.etag.isEmpty());

        const DavAnswer got = client.Send("GET", TodoPath(*server));
        QCOMPARE(got.status, 200);
        QCOMPARE(got.etag, put.etag);
        const sync::TodoResult<TSFTask> back = sync::ReadTodo(got.body.toStdString(), kProjectId);
        // The ternary reads the error only when there is one, since a successful result carries
        // none.
        QVERIFY2(back.Ok(), back.Ok() ? "" : back.Error().message.c_str());
        CompareTasks(back.Value(), task);
    }

    // A PUT only replaces what the client last fetched: creating again or matching a made-up ETag
    // both get 412.
    void aTodoIsReplacedOnlyAsTheClientLastSawIt() {
        const std::unique_ptr<CalendarServer> server = ServerWithTaskList();
        DavClient client = ClientOf(*server);
        TSFTask task = Task();
        const DavAnswer created =
            client.Send("PUT", TodoPath(*server), TodoText(task), With(kCalendarText, "If-None-Match", "*"));
        QCOMPARE(created.status, 201);

        // Created again: it is there already.
        QCOMPARE(client.Send("PUT", TodoPath(*server), TodoText(task), With(kCalendarText, "If-None-Match", "*")).status, 412);

        // The update starts from the stored text rather than writing a fresh to-do, so what the
        // server added stays in.
        const DavAnswer got = client.Send("GET", TodoPath(*server));
        task.TaskName = "Changed on this side";
        const sync::TodoResult<std::string> changed =
            sync::UpdatedTodoText(got.body.toStdString(), task, kProjectId, kNow + 60);
        QVERIFY2(changed.Ok(), changed.Ok() ? "" : changed.Error().message.c_str());
        const QByteArray body = QByteArray::fromStdString(changed.Value());

        // An ETag the server never gave out: refused, and a following GET still reports the
        // created ETag, so nothing changed.
        const DavAnswer stale = client.Send("PUT", TodoPath(*server), body, With(kCalendarText, "If-Match", "\"not-its-etag\""));
        QCOMPARE(stale.status, 412);
        const DavAnswer unchanged = client.Send("GET", TodoPath(*server));
        QCOMPARE(unchanged.etag, created.etag);

        // With the ETag from creation the replace goes through; either 201 or 204 counts. The new
        // ETag must differ from the old one and be the one GET reports.
        const DavAnswer replaced = client.Send("PUT", TodoPath(*server), body, With(kCalendarText, "If-Match", created.etag));
        QVERIFY2(replaced.status == 201 || replaced.status == 204, QByteArray::number(replaced.status));
        QVERIFY(!replaced.etag.isEmpty());
        QVERIFY(replaced.etag != created.etag);
        const DavAnswer after = client.Send("GET", TodoPath(*server));
        QCOMPARE(after.etag, replaced.etag);
        const sync::TodoResult<TSFTask> back = sync::ReadTodo(after.body.toStdString(), kProjectId);
        QVERIFY2(back.Ok(), back.Ok() ? "" : back.Error().message.c_str());
        QCOMPARE(back.Value().TaskName, std::string("Changed on this side"));
    }

    // The server writes a to-do anew (radicale orders its properties by
    // name): what another client put into it is still there after an edit
    // of Fennquill's has gone through it.
    void whatAnotherClientWroteSurvivesAnEditThroughTheServer() {
        // The foreign lines hold a parameter, an escaped comma, a property of another client's own
        // and a URL, each written the way the test looks for it afterwards.
        const std::unique_ptr<CalendarServer> server = ServerWithTaskList();
        DavClient client = ClientOf(*server);
        const QList<QByteArray> foreignLines = {"CATEGORIES:Work,Home\r\n", "COMMENT;LANGUAGE=de:Ein Kommentar\\, bleibt\r\n",
                                                "X-OTHER-CLIENT-COLOR:teal\r\n", "TRIGGER:-PT15M\r\n",
                                                "URL:https://example.org/tasks/7\r\n"};
        QByteArray foreign = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Client 7.1//EN\r\nBEGIN:VTODO\r\nUID:" +
                             QByteArray::fromStdString(kTaskId) + "\r\nDTSTAMP:20250102T030405Z\r\nSUMMARY:Written elsewhere\r\n";
        // TRIGGER is left out of the to-do's own lines because it belongs in the alarm added next;
        // it stays in foreignLines so the final check still finds it inside that alarm.
        for (const QByteArray& line : foreignLines)
            if (!line.startsWith("TRIGGER")) foreign += line;
        foreign += "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nDESCRIPTION:Reminder\r\nEND:VALARM\r\n"
                   "END:VTODO\r\nEND:VCALENDAR\r\n";
        QCOMPARE(client.Send("PUT", TodoPath(*server), foreign, With(kCalendarText, "If-None-Match", "*")).status, 201);

        const DavAnswer stored = client.Send("GET", TodoPath(*server));
        // The plan's view of the foreign to-do; only name and progress change before the update
        // goes back through the stored text.
        sync::TodoResult<TSFTask> task = sync::ReadTodo(stored.body.toStdString(), kProjectId);
        QVERIFY2(task.Ok(), task.Ok() ? "" : task.Error().message.c_str());
        task.Value().TaskName = "Done here";
        task.Value().Progress = 10;
        const sync::TodoResult<std::string> edited =
            sync::UpdatedTodoText(stored.body.toStdString(), task.Value(), kProjectId, kNow);
        QVERIFY2(edited.Ok(), edited.Ok() ? "" : edited.Error().message.c_str());
        const DavAnswer replaced = client.Send("PUT", TodoPath(*server), QByteArray::fromStdString(edited.Value()),
                                               With(kCalendarText, "If-Match", stored.etag));
        QVERIFY2(replaced.status == 201 || replaced.status == 204, QByteArray::number(replaced.status));

        const DavAnswer after = client.Send("GET", TodoPath(*server));
        // Each foreign line must come back byte for byte, with its CR LF, after the server has
        // stored the edited text again.
        for (const QByteArray& line : foreignLines) QVERIFY2(after.body.contains(line), line + "\n" + after.body);
        QVERIFY2(after.body.contains("BEGIN:VALARM\r\n"), after.body);
        const sync::TodoResult<TSFTask> back = sync::ReadTodo(after.body.toStdString(), kProjectId);
        QVERIFY2(back.Ok(), back.Ok() ? "" : back.Error().message.c_str());
        QCOMPARE(back.Value().TaskName, std::string("Done here"));
        QCOMPARE(back.Value().Progress, 10);
    }

    // radicale reads the users file in either form without Python modules
    // beyond Debian's radicale's own; another server is taken with its own
    // users.
    void aWrongPasswordOrUserIsRefused_data() {
        // A radicale run tries both users-file encryptions; any other server gets one row with an
        // empty encryption, which the test slot takes as "use the server as started".
        QTest::addColumn<QString>("encryption");
        if (ChosenCalendarServer() == "radicale") {
            QTest::newRow("bcrypt") << "bcrypt";
            QTest::newRow("plain") << "plain";
        } else {
            QTest::newRow("its own users") << QString();
        }
    }

    void aWrongPasswordOrUserIsRefused() {
        QFETCH(QString, encryption);
        // A server that takes any password could not refuse here, so the check would fail for
        // reasons outside the mapping.
        if (ChosenCalendarServer() == "xandikos") QSKIP("xandikos has no users of its own: it takes any password");
        // Making the task list took the right password.
        const std::unique_ptr<CalendarServer> server =
            encryption.isEmpty() ? ServerWithTaskList() : RadicaleWithTaskList(encryption.toStdString());
        // The list was made with the right password in WithTaskList, so this client fails on the
        // password alone.
        DavClient wrongPassword = ClientOf(*server, "battery staple, horse correct");
        const DavAnswer refused = wrongPassword.Send("PUT", TodoPath(*server), TodoText(Task()), kCalendarText);
        QCOMPARE(refused.status, 401);
        // The right password under a user name the server does not know must be refused as well.
        DavClient stranger(QString::fromStdString(server->BaseUrl()), "stranger", QString::fromStdString(server->Password()));
        QCOMPARE(stranger.Send("GET", TodoPath(*server)).status, 401);
        // Nothing was written.
        QCOMPARE(ClientOf(*server).Send("GET", TodoPath(*server)).status, 404);
    }

    // The server serves a certificate of the test's own, which no system store trusts; a digest of
    // 32 bytes is the SHA-256 length, so the file held a certificate.
    void aCertificateNoOneTrustsIsRefusedUnlessTakenByItsDigest() {
        if (ChosenCalendarServer() != "radicale") QSKIP("TLS with a certificate of the test's own: radicale's run has it");
        const auto server = std::make_unique<RadicaleServer>(RadicaleServer::Options{RadicaleServer::Transport::Tls});
        const QByteArray digest = CertificateDigest(*server);
        QCOMPARE(digest.size(), 32);

        // Without a pinned digest the handshake fails, and status 0 shows no HTTP answer ever
        // came.
        DavClient trusting = ClientOf(*server);
        const DavAnswer refused = trusting.MakeTaskList(TaskListPath(*server), "Project");
        QCOMPARE(refused.error, QNetworkReply::SslHandshakeFailedError);
        QCOMPARE(refused.status, 0);

        // A pinned digest of other bytes is still refused: only the certificate's own digest lets
        // the client through.
        DavClient otherDigest = ClientOf(*server);
        otherDigest.AcceptCertificate(QCryptographicHash::hash("another certificate", QCryptographicHash::Sha256));
        QCOMPARE(otherDigest.MakeTaskList(TaskListPath(*server), "Project").error,
                 QNetworkReply::SslHandshakeFailedError);

        // Pinned to the right digest, the whole path works over TLS: making the list, creating the
        // to-do and reading it back.
        DavClient pinned = ClientOf(*server);
        pinned.AcceptCertificate(digest);
        QCOMPARE(pinned.MakeTaskList(TaskListPath(*server), "Project").status, 201);
        const DavAnswer put = pinned.Send("PUT", TodoPath(*server), TodoText(Task()), With(kCalendarText, "If-None-Match", "*"));
        QCOMPARE(put.status, 201);
        const DavAnswer got = pinned.Send("GET", TodoPath(*server));
        QCOMPARE(got.status, 200);
        QVERIFY(sync::ReadTodo(got.body.toStdString(), kProjectId).Ok());
    }

    // rot13 is an encryption radicale lacks, so the constructor has to throw; QFAIL marks the run
    // as wrong if it starts anyway.
    void aServerThatCannotStartSaysWhyInItsOwnWords() {
        if (ChosenCalendarServer() != "radicale") QSKIP("radicale's users file: radicale's run has it");
        try {
            const RadicaleServer server(RadicaleServer::Options{RadicaleServer::Transport::Http, "rot13"});
            QFAIL("radicale started with a password encryption it does not have");
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            // The message must carry both the fixed text of the start failure and radicale's own
            // log line naming the encryption.
            QVERIFY2(message.find("radicale did not start") != std::string::npos, message.c_str());
            // radicale's log, which names what it could not do.
            QVERIFY2(message.find("'rot13' is not supported") != std::string::npos, message.c_str());
        }
    }
};

}  // namespace fq::test

FQ_GUI_TEST_MAIN_WITH(fq::test::CalendarServerTest, QCoreApplication)
#include "CalendarServerTest.moc"
