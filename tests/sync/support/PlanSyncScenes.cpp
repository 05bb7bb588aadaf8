/*
 * Shared scaffolding for plan-sync tests against a real server. It derives an account and a
 * DavClient from a CalendarServer, fills a fixed three-generation plan and syncs it once, and
 * looks up projects and tasks. Picture maps every project and task ID to a comparable value. Edits
 * by another client are simulated by a GET, then a PUT with If-Match on the returned ETag. Setup
 * failures call qFatal, which ends the whole test process instead of failing one check.
 */
#include "PlanSyncScenes.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

#include "DateTime.h"
#include "ItemCopies.h"
#include "PlanBuilder.h"
#include "TaskFingerprint.h"
#include "TempFolder.h"

namespace fq::test {

sync::DavAccount AccountOf(const CalendarServer& server) {
    // A slash is appended to the base URL; the fourth member is left default-constructed.
    return {QUrl(QString::fromStdString(server.BaseUrl()) + "/"), QString::fromStdString(server.User()),
            QString::fromStdString(server.Password()), {}};
}

DavClient ClientOf(const CalendarServer& server) {
    return DavClient(QString::fromStdString(server.BaseUrl()), QString::fromStdString(server.User()),
                     QString::fromStdString(server.Password()));
}

std::string NumberedId(char letter, int number) {
    const std::string digits = std::to_string(number);
    // For example, NumberedId('A', 2) gives "A", then 30 zeros, then "2": 32 characters.
    return letter + std::string(31 - digits.size(), '0') + digits;
}

// A localChangesAt of 0 means the local changes happened now: At(kStart) gives {kStart, kStart}.
sync::SyncClock At(std::time_t now, std::time_t localChangesAt) { return {now, localChangesAt ? localChangesAt : now}; }

void FillPlan(TSFProjectCollection& plan) {
    TSFProject& project = AddProject(plan, kProject, "Offers");
    TSFTask& parent = AddTask(project, kParent, "Send the offer", kProject);
    parent.Description = "Signed, then posted";
    parent.Priority = 4;
    parent.Progress = 3;
    parent.StartDate = EncodeDateTime({2026, 3, 2, 9, 0, 0});
    parent.EndDate = EncodeDateTime({2026, 3, 6, 17, 30, 0});
    TSFFolder& folder = parent.Folders.Add();
    folder.ID = "F0000000000000000000000000000001";
    // The name and path contain a semicolon, commas and a non-ASCII letter, values that must
    // survive escaping and UTF-8 in the to-do text.
    folder.Name = "Offer; draft, v2";
    folder.Path = "/home/user/Offers/Müller, GmbH";
    folder.TaskID = kParent;
    folder.Files = {"/home/user/Offers/Müller, GmbH/offer.odt"};
    parent.Files = {"/home/user/price list.ods"};
    // The parent's own parent is the project ID; the child and grandchild form a chain below it.
    AddTask(project, kChild, "Print it", kParent);
    AddTask(project, kGrandchild, "Buy paper", kChild);
}

std::unique_ptr<SyncSide> SyncedSide(const CalendarServer& server) {
    auto side = std::make_unique<SyncSide>(AccountOf(server));
    FillPlan(side->plan);
    // The single sync at kStart; on failure qFatal ends the process, so a side that is returned
    // has always synced.
    const auto first = side->Sync(At(kStart), {kProject});
    if (!first.Ok()) qFatal("the first sync failed: %s", qPrintable(first.Error().message));
    return side;
}

// Linear search; returns nullptr when no project has the ID.
const TSFProject* ProjectIn(const TSFProjectCollection& plan, const std::string& id) {
    for (int i = 0; i < plan.Count(); ++i)
        if (plan.Items(i).ID == id) return &plan.Items(i);
    return nullptr;
}

const TSFTask* TaskIn(const TSFProjectCollection& plan, const std::string& id) {
    for (int p = 0; p < plan.Count(); ++p)
        for (int t = 0; t < plan.Items(p).Tasks.Count(); ++t)
            if (plan.Items(p).Tasks.Items(t).ID == id) return &plan.Items(p).Tasks.Items(t);
    return nullptr;
}

TSFTask& EditableTaskIn(TSFProjectCollection& plan, const std::string& id) {
    const TSFTask* task = TaskIn(plan, id);
    if (task == nullptr) qFatal("no task %s in the plan", id.c_str());
    // Reuses TaskIn's search; qFatal ends the process when the task is missing, so the returned
    // reference always refers to a task.
    return *const_cast<TSFTask*>(task);
}

// One map holds projects (by name) and tasks (by fingerprint under their project's ID); std::map
// keeps keys ordered, so two pictures compare equal regardless of task order in the plans.
std::map<std::string, std::string> Picture(const TSFProjectCollection& plan) {
    std::map<std::string, std::string> picture;
    for (int p = 0; p < plan.Count(); ++p) {
        const TSFProject& project = plan.Items(p);
        picture[project.ID] = project.ProjectName;
        for (int t = 0; t < project.Tasks.Count(); ++t)
            picture[project.Tasks.Items(t).ID] = sync::TaskFingerprint(project.Tasks.Items(t), project.ID);
    }
    return picture;
}

QString PathInList(const CalendarServer& server, const std::string& list, const std::string& name) {
    // HomePath ends in a slash, so plain concatenation gives "<home><list>/<name>"; an empty name
    // leaves the path ending in "/".
    return QString::fromStdString(server.HomePath() + list + "/" + name);
}

QString TodoPath(const CalendarServer& server, const std::string& uid, const std::string& list) {
    return PathInList(server, list, uid + ".ics");
}

// Other 2xx statuses do not count as deleted here.
bool Deleted(const DavAnswer& answer) { return answer.status == 200 || answer.status == 204; }

namespace {

QByteArray Stamp(std::time_t moment) {
    return QDateTime::fromSecsSinceEpoch(moment, Qt::UTC).toString("yyyyMMdd'T'HHmmss'Z'").toUtf8();
}

}  // namespace

QByteArray EditedElsewhere(QByteArray text, const QByteArray& property, const QByteArray& value, std::time_t moment) {
    // Unfolds the text first so each property is one line for the regex; the returned text stays
    // unfolded.
    text.replace("\r\n ", "");
    const auto setLine = [&text](const QByteArray& name, const QByteArray& line) {
        // A line of the property starts the text or follows a newline, and its name is followed by
        // ";" or ":", so a longer name beginning with the same letters is not matched. Only the
        // first match is replaced.
        const QRegularExpression existing("(^|\\n)" + QRegularExpression::escape(QString::fromUtf8(name)) +
                                          "[;:][^\\r\\n]*\\r?\\n");
        QString edited = QString::fromUtf8(text);
        const QRegularExpressionMatch match = existing.match(edited);
        if (match.hasMatch()) {
            // Putting captured(1) back keeps the newline that came before the line.
            edited.replace(match.capturedStart(), match.capturedLength(), match.captured(1) + line + "\r\n");
        } else {
            edited.replace("END:VTODO", line + "\r\nEND:VTODO");
        }
        text = edited.toUtf8();
    };
    // The property is set before LAST-MODIFIED, so passing LAST-MODIFIED as the property still
    // ends with the moment's stamp.
    setLine(property, property + ":" + value);
    setLine("LAST-MODIFIED", "LAST-MODIFIED:" + Stamp(moment));
    return text;
}

QByteArray EditOnServer(const CalendarServer& server, const QString& path, const QByteArray& property,
                        const QByteArray& value, std::time_t moment) {
    DavClient client = ClientOf(server);
    const DavAnswer got = client.Send("GET", path);
    if (got.status != 200) qFatal("no to-do %s to edit: %d", qPrintable(path), got.status);
    Headers headers = kCalendarText;
    // The ETag from the GET makes the PUT conditional, so the server refuses it if the to-do
    // changed in between.
    headers.append({"If-Match", got.etag});
    const DavAnswer put = client.Send("PUT", path, EditedElsewhere(got.body, property, value, moment), headers);
    // Only 201 and 204 count; any other answer, 200 included, is fatal.
    if (put.status != 201 && put.status != 204) qFatal("the edit was not taken: %d %s", put.status, put.body.constData());
    return put.etag;
}

QByteArray EditOnServer(const CalendarServer& server, const std::string& uid, const QByteArray& property,
                        const QByteArray& value, std::time_t moment) {
    return EditOnServer(server, TodoPath(server, uid), property, value, moment);
}

QByteArray ForeignTodo(const std::string& uid, const QByteArray& extraLines) {
    // The DTSTAMP and SUMMARY are fixed; extraLines are inserted just before END:VTODO, so each of
    // them must end in CRLF.
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Client 7.1//EN\r\nBEGIN:VTODO\r\nUID:" +
           QByteArray::fromStdString(uid) + "\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Written elsewhere\r\n" + extraLines +
           "END:VTODO\r\nEND:VCALENDAR\r\n";
}

QByteArray FileBytes(const TSFProjectCollection& plan) {
    TempFolder folder;
    TSFProjectManager manager;
    // The plan is copied into a manager that saves to a file in a temporary folder; the bytes are
    // read back from that file.
    manager.FileName = (folder.Path() / "Fennquill.xml").string();
    for (int p = 0; p < plan.Count(); ++p) {
        TSFProject& project = manager.Projects.Add();
        CopyProjectFields(plan.Items(p), project);
        for (int t = 0; t < plan.Items(p).Tasks.Count(); ++t) CopyTask(plan.Items(p).Tasks.Items(t), project.Tasks.Add());
    }
    manager.Save();
    QFile file(QString::fromStdString(manager.FileName));
    // An unreadable file is fatal instead of giving empty bytes that could compare equal by
    // accident.
    if (!file.open(QIODevice::ReadOnly)) qFatal("the plan's file cannot be read back");
    return file.readAll();
}

}  // namespace fq::test
