/*
 * Writes a task into to-do text, either from a minimal calendar skeleton or into an existing
 * to-do, changing only what differs. Each FieldGroup owns some property names, decides whether its
 * field changed and produces replacement lines. The stamps form one extra group that changes
 * whenever any field group does. Spliced walks the raw lines, replaces a changed group's lines in
 * place, appends groups that had none, and copies every other line so other clients' properties
 * survive. CheckWritable runs first.
 */
#include "TodoWriting.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "FloatingTime.h"
#include "IcalRules.h"
#include "IcalOwnership.h"
#include "Identifiers.h"
#include "PriorityLevels.h"
#include "ProgressStatus.h"
#include "StatusIconIndex.h"
#include "TaskAttachments.h"
#include "TodoDocument.h"

namespace fq::sync {
namespace {

constexpr const char* kProductId = "-//Fennquill//Fennquill//EN";

// What lines are made with: when, how the list's to-dos are named, and the
// to-do's fields as they stand (none for a new to-do).
struct LineMaking {
    std::time_t now;
    const TodoNames& names;
    // The to-do's current fields, null for a new one; TimeLine reads their DATE flags through it.
    const TodoFields* existing;
};

// The properties of the to-do that hold one thing of the task: the lines
// each owns, whether the task changes it (both named in the plan's terms),
// and the lines it is written as.
struct FieldGroup {
    // parentRelation: the line is a RELATED-TO naming the to-do's parent.
    bool (*owns)(std::string_view name, bool parentRelation);
    bool (*same)(const TodoFields& wanted, const TodoFields& existing);
    std::string (*lines)(const TodoFields& wanted, const LineMaking& making);
};

std::string Line(icalproperty* property) { return LineOf(OwnedProperty(property)); }

std::string TextLine(const std::string& text, icalproperty* (*make)(const char*)) {
    // An empty text gives no line, so clearing a summary or description removes the property.
    return text.empty() ? std::string() : Line(make(text.c_str()));
}

// A to-do that gave a day alone keeps doing so while the task's time is
// midnight: another client reads a DATE-TIME at midnight otherwise.
std::string TimeLine(const std::optional<platform::CivilDateTime>& time, icalproperty_kind kind, bool wasDate) {
    if (!time) return {};
    const bool midnight = time->hour == 0 && time->minute == 0 && time->second == 0;
    // Only a midnight time keeps a DATE. A to-do that gave a day and now gets 09:30 is written
    // with a time, and one that gave a time keeps one even at midnight.
    return LineOf(wasDate && midnight ? DateProperty(kind, *time) : FloatingTimeProperty(kind, *time));
}

std::string ProgressLines(const TodoFields& wanted, const LineMaking& making) {
    std::string lines = Line(icalproperty_new_percentcomplete(PercentOfProgress(wanted.progress))) +
                        Line(icalproperty_new_status(StatusOfProgress(wanted.progress)));
    // COMPLETED is written, stamped now, only at full progress; below it the group writes no
    // COMPLETED line, so a reopened task loses it.
    if (wanted.progress == fennquill::kFullProgress) lines += Line(icalproperty_new_completed(UtcTime(making.now)));
    return lines;
}

std::string ParentLine(const TodoFields& wanted, const LineMaking& making) {
    if (wanted.parent.empty()) return {};
    // The parent's plan identifier is turned back into the UID its to-do carries.
    icalproperty* relation = icalproperty_new_relatedto(making.names.UidOf(wanted.parent).c_str());
    icalproperty_add_parameter(relation, icalparameter_new_reltype(ICAL_RELTYPE_PARENT));
    return Line(relation);
}

// A rule libical does not read cannot go through it: its line is written as
// it stands, its value checked by CheckWritable.
std::string RuleLine(const TodoFields& wanted, const LineMaking&) {
    if (wanted.recurrence.empty()) return {};
    if (const std::optional<icalrecurrencetype> rule = recurrence::ReadRule(wanted.recurrence))
        return Line(icalproperty_new_rrule(*rule));
    // Written raw with a CRLF ending. WritableRule has already refused such a rule if it holds a
    // control character, so the rule cannot break the line.
    return "RRULE:" + wanted.recurrence + "\r\n";
}

std::string CatchUpLine(const TodoFields& wanted, const LineMaking&) {
    // Without catching up no line is written, so an existing flag is removed rather than set to
    // FALSE.
    return wanted.recurrenceCatchUp ? LineOf(NewXProperty(kCatchUpProperty, "TRUE")) : std::string();
}

bool IsAttachment(std::string_view name, bool) {
    return name == kFolderProperty || name == kFolderFileProperty || name == kFileProperty;
}

const std::array<FieldGroup, 10> kFieldGroups = {{
    {[](std::string_view name, bool) { return name == "SUMMARY"; },
     [](const TodoFields& w, const TodoFields& e) { return w.summary == e.summary; },
     [](const TodoFields& w, const LineMaking&) { return TextLine(w.summary, icalproperty_new_summary); }},
    {[](std::string_view name, bool) { return name == "DESCRIPTION"; },
     [](const TodoFields& w, const TodoFields& e) { return w.description == e.description; },
     [](const TodoFields& w, const LineMaking&) { return TextLine(w.description, icalproperty_new_description); }},
    {[](std::string_view name, bool) { return name == "PRIORITY"; },
     [](const TodoFields& w, const TodoFields& e) { return w.priority == e.priority; },
     [](const TodoFields& w, const LineMaking&) {
         return Line(icalproperty_new_priority(TodoPriorityOfLevel(w.priority)));
     }},
    {[](std::string_view name, bool) {
         return name == "PERCENT-COMPLETE" || name == "STATUS" || name == "COMPLETED";
     },
     [](const TodoFields& w, const TodoFields& e) { return w.progress == e.progress; }, ProgressLines},
    {[](std::string_view name, bool) { return name == "DTSTART"; },
     [](const TodoFields& w, const TodoFields& e) { return w.start == e.start; },
     [](const TodoFields& w, const LineMaking& making) {
         return TimeLine(w.start, ICAL_DTSTART_PROPERTY, making.existing && making.existing->startIsDate);
     }},
    // A DURATION counts from the start: it no longer ends the to-do where it
    // did once the start moves.
    {[](std::string_view name, bool) { return name == "DUE" || name == "DURATION"; },
     [](const TodoFields& w, const TodoFields& e) {
         // An end given as DURATION counts from the start. With DTSTART 09:00 and DURATION one
         // hour the due is 10:00; if the start moves to 09:30, the due is rewritten as a DUE at
         // 10:00 so the end stays put.
         return w.due == e.due && !(e.dueByDuration && w.start != e.start);
     },
     [](const TodoFields& w, const LineMaking& making) {
         return TimeLine(w.due, ICAL_DUE_PROPERTY, making.existing && making.existing->dueIsDate);
     }},
    {[](std::string_view, bool parentRelation) { return parentRelation; },
     [](const TodoFields& w, const TodoFields& e) { return w.parent == e.parent; }, ParentLine},
    {IsAttachment, [](const TodoFields& w, const TodoFields& e) { return w.attachments == e.attachments; },
     [](const TodoFields& w, const LineMaking&) { return AttachmentLines(w.attachments); }},
    {[](std::string_view name, bool) { return name == "RRULE"; },
     [](const TodoFields& w, const TodoFields& e) { return w.recurrence == e.recurrence; }, RuleLine},
    {[](std::string_view name, bool) { return name == kCatchUpProperty; },
     [](const TodoFields& w, const TodoFields& e) { return w.recurrenceCatchUp == e.recurrenceCatchUp; },
     CatchUpLine},
}};

const FieldGroup kStamps = {
    [](std::string_view name, bool) { return name == "DTSTAMP" || name == "LAST-MODIFIED"; }, nullptr,
    [](const TodoFields&, const LineMaking& making) {
        return Line(icalproperty_new_dtstamp(UtcTime(making.now))) +
               Line(icalproperty_new_lastmodified(UtcTime(making.now)));
    }};

std::optional<TodoError> WritableIdentifier(const std::string& id, const std::string& what) {
    if (IsPlanIdentifier(id)) return std::nullopt;
    return TodoError{TodoFault::NotAnIdentifier,
                     "the task's " + what + " \"" + id.substr(0, 64) + "\" is not an identifier of the plan's"};
}

std::optional<TodoError> WritableRule(const std::string& rule) {
    // A rule is refused only when it holds a control character and libical cannot read it, since a
    // readable rule is rewritten by libical rather than copied.
    if (!HoldsControlCharacter(rule) || recurrence::ReadRule(rule)) return std::nullopt;
    return TodoError{TodoFault::UnwritableRule,
                     "the task's rule \"" + rule.substr(0, 64) + "\" holds a control character and cannot be written"};
}

// Checks run in order (uid, rule, parent, folders), and the first failure is returned.
std::optional<TodoError> CheckWritable(const TodoFields& wanted) {
    if (auto error = WritableIdentifier(wanted.uid, "identifier")) return error;
    if (auto error = WritableRule(wanted.recurrence)) return error;
    if (!wanted.parent.empty())
        if (auto error = WritableIdentifier(wanted.parent, "parent")) return error;
    for (const FolderAttachment& folder : wanted.attachments.folders)
        if (auto error = WritableIdentifier(folder.id, "folder " + folder.path)) return error;
    return std::nullopt;
}

// The group owning a line of the to-do's own, if any: a field group's index,
// kFieldGroups.size() for the stamps.
std::optional<std::size_t> OwnerOf(std::string_view name, bool parentRelation) {
    for (std::size_t g = 0; g < kFieldGroups.size(); ++g)
        if (kFieldGroups[g].owns(name, parentRelation)) return g;
    if (kStamps.owns(name, parentRelation)) return kFieldGroups.size();
    return std::nullopt;
}

// The owner of each of the document's lines; nothing for a line of no
// group's and for every line not the to-do's own.
std::vector<std::optional<std::size_t>> Owners(const TodoDocument& document) {
    const std::vector<bool> parentRelations = ParentRelations(document);
    std::size_t relation = 0;
    std::vector<std::optional<std::size_t>> owners(document.lines.size());
    for (std::size_t index : document.todoLines.properties) {
        const std::string& name = document.lines[index].name;
        // The counter moves only on RELATED-TO lines, so the n-th RELATED-TO is matched with the
        // n-th flag from ParentRelations.
        const bool parentRelation =
            name == "RELATED-TO" && relation < parentRelations.size() && parentRelations[relation++];
        owners[index] = OwnerOf(name, parentRelation);
    }
    return owners;
}

// The text with the changed groups written: existing is the to-do's fields
// as they stand, nothing for a to-do that holds none of them yet.
std::string Spliced(const TodoDocument& document, const TodoFields& wanted, const TodoFields* existing,
                    const LineMaking& making) {
    constexpr std::size_t kGroups = kFieldGroups.size() + 1;
    // Without existing fields every group counts as changed, so a new to-do gets every line.
    std::array<bool, kGroups> changed{};
    bool anyChanged = false;
    for (std::size_t g = 0; g < kFieldGroups.size(); ++g) {
        changed[g] = existing == nullptr || !kFieldGroups[g].same(wanted, *existing);
        anyChanged = anyChanged || changed[g];
    }
    // The stamps take the last slot and change only along with some field.
    changed[kFieldGroups.size()] = anyChanged;
    auto linesOf = [&](std::size_t g) {
        return g < kFieldGroups.size() ? kFieldGroups[g].lines(wanted, making) : kStamps.lines(wanted, making);
    };

    const std::vector<std::optional<std::size_t>> owners = Owners(document);

    std::array<bool, kGroups> written{};
    std::string text;
    for (std::size_t i = 0; i < document.lines.size(); ++i) {
        // Groups that owned no line yet are written just before the to-do's properties end.
        if (i == document.todoLines.propertiesEnd) {
            for (std::size_t g = 0; g < kGroups; ++g)
                if (changed[g] && !written[g]) text += linesOf(g), written[g] = true;
        }
        const std::optional<std::size_t> owner = owners[i];
        // The first line of a changed group is replaced by all its new lines, and its later lines
        // are dropped. For example, a changed SUMMARY is replaced in place while an unchanged
        // DESCRIPTION is copied raw.
        if (owner && changed[*owner]) {
            if (!written[*owner]) text += linesOf(*owner), written[*owner] = true;
            continue;
        }
        // Lines of no group, lines outside the to-do and lines of unchanged groups are copied byte
        // for byte.
        text += document.lines[i].raw;
    }
    return text;
}

std::string Skeleton(const std::string& uid, std::time_t now) {
    // The to-do starts with only its UID and CREATED; Spliced adds every field, the stamps
    // included.
    const OwnedComponent calendar(icalcomponent_vanew(
        ICAL_VCALENDAR_COMPONENT, icalproperty_new_version("2.0"), icalproperty_new_prodid(kProductId),
        icalcomponent_vanew(ICAL_VTODO_COMPONENT, icalproperty_new_uid(uid.c_str()),
                            icalproperty_new_created(UtcTime(now)), static_cast<void*>(nullptr)),
        static_cast<void*>(nullptr)));
    return TakeIcalText(icalcomponent_as_ical_string_r(calendar.get()));
}

}  // namespace

TodoResult<std::string> NewTodoText(const TSFTask& task, const std::string& projectId, std::time_t now,
                                    const TodoNames& names) {
    const TodoFields wanted = FieldsOfTask(task, projectId);
    if (auto error = CheckWritable(wanted)) return *error;
    // The skeleton carries the UID the to-do is named by, which is the task identifier unless
    // names hold another.
    const std::string skeleton = Skeleton(names.UidOf(wanted.uid), now);
    TodoResult<TodoDocument> document = OpenTodoDocument(skeleton);
    if (!document.Ok()) return document.Error();
    return Spliced(document.Value(), wanted, nullptr, {now, names, nullptr});
}

TodoResult<std::string> UpdatedTodoText(std::string_view existing, const TSFTask& task, const std::string& projectId,
                                        std::time_t now, const TodoNames& names) {
    const TodoFields wanted = FieldsOfTask(task, projectId);
    if (auto error = CheckWritable(wanted)) return *error;
    TodoResult<TodoDocument> document = OpenTodoDocument(existing);
    if (!document.Ok()) return document.Error();
    TodoResult<TodoFields> fields = ReadTodoFields(document.Value());
    if (!fields.Ok()) return fields.Error();
    // The UID as written is kept for the message, since NameInPlan overwrites it.
    const std::string uid = fields.Value().uid;
    if (auto error = NameInPlan(fields.Value(), names)) return *error;
    // Both sides are now in plan terms, so a to-do of another task is refused rather than
    // overwritten.
    if (fields.Value().uid != wanted.uid)
        return TodoError{TodoFault::UidMismatch, "the task " + wanted.uid + " cannot be written into the to-do " + uid};
    // The existing fields, also in plan terms, are what each group compares against and where
    // TimeLine's DATE flags come from.
    return Spliced(document.Value(), wanted, &fields.Value(), {now, names, &fields.Value()});
}

}  // namespace fq::sync
