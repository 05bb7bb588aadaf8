#pragma once
// What the tests of the plan's sync with a real server share: a plan of
// three generations of tasks, plans pictured for comparing, and the edits
// another client makes on the server.
#include <QByteArray>
#include <QString>

#include <ctime>
#include <map>
#include <memory>
#include <string>

#include "CalendarServer.h"
#include "DavClient.h"
#include "SyncSide.h"
#include "uProject.h"

namespace fq::test {

inline const std::string kProject = "0123456789ABCDEF0123456789ABCDEF";
inline const std::string kParent = "A0000000000000000000000000000001";
inline const std::string kChild = "A0000000000000000000000000000002";
inline const std::string kGrandchild = "A0000000000000000000000000000003";
inline constexpr std::time_t kStart = 1767225600;  // 2026-01-01

inline const Headers kCalendarText = {{"Content-Type", "text/calendar; charset=utf-8"}};
inline const Headers kNewCalendarText = {{"Content-Type", "text/calendar; charset=utf-8"}, {"If-None-Match", "*"}};

sync::DavAccount AccountOf(const CalendarServer& server);
DavClient ClientOf(const CalendarServer& server);

// A 32-character identifier: the letter, then the number, zero-padded.
std::string NumberedId(char letter, int number);

sync::SyncClock At(std::time_t now, std::time_t localChangesAt = 0);

// A project of three generations of tasks, the parent with a folder and files.
void FillPlan(TSFProjectCollection& plan);
// A side whose plan of FillPlan synced once with the server (fatal if not).
std::unique_ptr<SyncSide> SyncedSide(const CalendarServer& server);

const TSFProject* ProjectIn(const TSFProjectCollection& plan, const std::string& id);
const TSFTask* TaskIn(const TSFProjectCollection& plan, const std::string& id);
TSFTask& EditableTaskIn(TSFProjectCollection& plan, const std::string& id);

// Each synced project's tasks, by identifier, as their to-dos hold them.
std::map<std::string, std::string> Picture(const TSFProjectCollection& plan);

// The path of the named resource in the list (its last segment), on the
// server; of the list itself for an empty name.
QString PathInList(const CalendarServer& server, const std::string& list, const std::string& name);
// The path of a to-do in kProject's list, or in the list named.
QString TodoPath(const CalendarServer& server, const std::string& uid, const std::string& list = kProject);

// A DELETE went through: radicale says 200, others 204.
bool Deleted(const DavAnswer& answer);

// The to-do's text with the property's line replaced (or added), stamped
// as changed at the moment: what another client's edit looks like.
QByteArray EditedElsewhere(QByteArray text, const QByteArray& property, const QByteArray& value, std::time_t moment);

// Another client's PUT of an edit of the to-do at path; its new ETag.
QByteArray EditOnServer(const CalendarServer& server, const QString& path, const QByteArray& property,
                        const QByteArray& value, std::time_t moment);
QByteArray EditOnServer(const CalendarServer& server, const std::string& uid, const QByteArray& property,
                        const QByteArray& value, std::time_t moment);

// A to-do as another client writes it, with further lines of its own.
QByteArray ForeignTodo(const std::string& uid, const QByteArray& extraLines);

// The plan as its file holds it, byte for byte.
QByteArray FileBytes(const TSFProjectCollection& plan);

}  // namespace fq::test

// The sync named runs once: QVERIFY2 evaluates its message also when the
// check passes.
#define SYNCED(result)                                                                \
    do {                                                                              \
        const auto& synced = (result);                                                \
        QVERIFY2(synced.Ok(), synced.Ok() ? "" : qPrintable(synced.Error().message)); \
    } while (false)
