/*
 * Opens a to-do's text and reads its fields. OpenTodoDocument checks the text's size, its NUL
 * bytes and its line structure before handing it to libical. It then compares how many properties
 * of each checked name libical read with how many lines of that name the text holds, so that a
 * line libical dropped or read under another name is an error rather than a silent loss.
 * ReadTodoFields takes each field in turn, mostly through libical but the RRULE from its own line,
 * and stops at the first value out of range.
 */
#include "TodoDocument.h"

#include <strings.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "FloatingTime.h"
#include "PriorityLevels.h"
#include "ProgressStatus.h"
#include "TaskAttachments.h"

namespace fq::sync {
namespace {

// What the mapping reads through libical, and RECURRENCE-ID, which changes
// what a to-do means: libical must have read every line of these. The rule
// is read from its line, so that one libical does not read still travels.
const std::set<std::string> kCheckedProperties = {
    "UID",     "SUMMARY", "DESCRIPTION", "PRIORITY",   "PERCENT-COMPLETE", "STATUS",        "COMPLETED",
    "DTSTART", "DUE",     "DURATION",    "RELATED-TO", "RECURRENCE-ID",    kFolderProperty, kFileProperty,
    kFolderFileProperty, kCatchUpProperty};

// The most characters of a line or value quoted in an error message.
constexpr std::size_t kQuotedLine = 80;

// Upper-cases ASCII letters only, so names compare with kCheckedProperties; a property with no
// name gives an empty text, which matches no checked name.
std::string PropertyName(icalproperty* property) {
    const char* name = icalproperty_get_property_name(property);
    std::string upper = name != nullptr ? name : "";
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

int CountTodos(icalcomponent* calendar) { return icalcomponent_count_components(calendar, ICAL_VTODO_COMPONENT); }

// How many properties of each checked name libical read in the to-do, and
// how many lines of that name it has.
struct Census {
    std::map<std::string, int> read;
    std::map<std::string, int> written;
};

// The first loop counts libical's properties of the to-do and the second counts the to-do's lines.
// Both count checked names only, so unchecked properties may differ freely between the two.
Census TakeCensus(const TodoDocument& document) {
    Census census;
    for (icalproperty* property = icalcomponent_get_first_property(document.todo, ICAL_ANY_PROPERTY); property;
         property = icalcomponent_get_next_property(document.todo, ICAL_ANY_PROPERTY)) {
        const std::string name = PropertyName(property);
        if (kCheckedProperties.count(name) != 0) ++census.read[name];
    }
    for (std::size_t index : document.todoLines.properties) {
        const std::string& name = document.lines[index].name;
        if (kCheckedProperties.count(name) != 0) ++census.written[name];
    }
    return census;
}

// A name with fewer properties than lines lost one: libical keeps each
// property it reads and puts an X-LIC-ERROR in place of one it cannot.
std::optional<std::string> UnreadProperty(Census& census) {
    // For example, two DUE lines but one DUE property gives DUE. read[name] adds a zero entry for
    // a name libical never read, which still compares as fewer.
    for (const auto& [name, count] : census.written)
        if (count > census.read[name]) return name;
    return std::nullopt;
}

// A name with more properties than lines stands in a line that libical
// names otherwise than the line's name says: the lines cannot be edited.
std::optional<std::string> LineNamedOtherwise(Census& census) {
    // For example, one SUMMARY line but two SUMMARY properties gives SUMMARY.
    for (const auto& [name, count] : census.read)
        if (count > census.written[name]) return name;
    return std::nullopt;
}

// The to-do's first line of that name, shortened.
std::string QuotedLine(const TodoDocument& document, const std::string& name) {
    // Empty when the to-do has no line of that name.
    for (std::size_t index : document.todoLines.properties)
        if (document.lines[index].name == name) return Unfolded(document.lines[index].raw).substr(0, kQuotedLine);
    return {};
}

TodoError Unreadable(const std::string& why) { return {TodoFault::Unreadable, "the to-do cannot be read: " + why}; }

TodoError OutOfRange(const std::string& what) { return {TodoFault::OutOfRange, "the to-do's " + what}; }

// A null text from libical reads as empty.
std::string TextOf(const char* text) { return text != nullptr ? text : ""; }

// A relation without RELTYPE counts as naming the parent, just as RELTYPE=PARENT does; any other
// type does not.
bool NamesParent(icalproperty* relation) {
    icalparameter* type = icalproperty_get_first_parameter(relation, ICAL_RELTYPE_PARAMETER);
    return type == nullptr || icalparameter_get_reltype(type) == ICAL_RELTYPE_PARENT;
}

// Only the first parent relation becomes the parent field; later ones are not read as fields.
icalproperty* FirstParentRelation(icalcomponent* todo) {
    for (icalproperty* property = icalcomponent_get_first_property(todo, ICAL_RELATEDTO_PROPERTY); property;
         property = icalcomponent_get_next_property(todo, ICAL_RELATEDTO_PROPERTY))
        if (NamesParent(property)) return property;
    return nullptr;
}

// A missing PRIORITY reads as 0 and goes through the same level mapping; a value
// LevelOfTodoPriority gives no level for is an error.
std::optional<TodoError> ReadPriority(icalcomponent* todo, TodoFields& fields) {
    icalproperty* property = icalcomponent_get_first_property(todo, ICAL_PRIORITY_PROPERTY);
    const int priority = property != nullptr ? icalproperty_get_priority(property) : 0;
    const std::optional<int> level = LevelOfTodoPriority(priority);
    if (!level) return OutOfRange("PRIORITY " + std::to_string(priority) + " is outside 0..9");
    fields.priority = *level;
    return std::nullopt;
}

// Without PERCENT-COMPLETE the percent stays empty and ProgressOfTodo works from STATUS alone. A
// present value outside 0..100 is an error before STATUS is consulted.
std::optional<TodoError> ReadProgress(icalcomponent* todo, TodoFields& fields) {
    icalproperty* property = icalcomponent_get_first_property(todo, ICAL_PERCENTCOMPLETE_PROPERTY);
    std::optional<int> percent;
    if (property != nullptr) {
        percent = icalproperty_get_percentcomplete(property);
        if (*percent < 0 || *percent > 100)
            return OutOfRange("PERCENT-COMPLETE " + std::to_string(*percent) + " is outside 0..100");
    }
    fields.progress = ProgressOfTodo(percent, icalcomponent_get_status(todo));
    return std::nullopt;
}

// A null time leaves the field unset and is no error. A time LocalCivilOfTodoTime cannot turn into
// a civil time is an error that quotes it as libical writes it.
std::optional<TodoError> ReadTime(const icaltimetype& time, const char* what,
                                  std::optional<platform::CivilDateTime>& civil) {
    if (icaltime_is_null_time(time)) return std::nullopt;
    civil = LocalCivilOfTodoTime(time);
    if (civil) return std::nullopt;
    return OutOfRange(std::string(what) + " " + TakeIcalText(icaltime_as_ical_string_r(time)) +
                      " is no date of the years 1..9999");
}

// dueByDuration holds only when DUE is missing and DURATION is present, and in that case libical's
// due time comes from the start plus the duration. dueIsDate is then false whatever that time's
// is_date says.
std::optional<TodoError> ReadDates(icalcomponent* todo, TodoFields& fields) {
    const icaltimetype start = icalcomponent_get_dtstart(todo);
    if (auto error = ReadTime(start, "DTSTART", fields.start)) return error;
    fields.startIsDate = start.is_date != 0;
    fields.dueByDuration = icalcomponent_get_first_property(todo, ICAL_DUE_PROPERTY) == nullptr &&
                           icalcomponent_get_first_property(todo, ICAL_DURATION_PROPERTY) != nullptr;
    const icaltimetype due = icalcomponent_get_due(todo);
    fields.dueIsDate = due.is_date != 0 && !fields.dueByDuration;
    return ReadTime(due, "DUE", fields.due);
}

// The parent field is left untouched when no relation names a parent.
void ReadParent(icalcomponent* todo, TodoFields& fields) {
    if (icalproperty* relation = FirstParentRelation(todo)) fields.parent = TextOf(icalproperty_get_relatedto(relation));
}

// The first RRULE, as libical writes it where it reads it. A rule holding
// a control character is no value of iCalendar's, and could not be written
// again as it stands.
std::optional<TodoError> ReadRule(const TodoDocument& document, TodoFields& fields) {
    // Taken from the text's own line rather than from libical's property, so a rule libical cannot
    // parse still arrives. Only the first RRULE counts.
    for (std::size_t index : document.todoLines.properties) {
        if (document.lines[index].name != "RRULE") continue;
        const std::string rule = LineValue(document.lines[index].raw);
        if (HoldsControlCharacter(rule))
            return OutOfRange("RRULE \"" + rule.substr(0, kQuotedLine) + "\" holds a control character");
        fields.recurrence = CarriedRule(rule);
        return std::nullopt;
    }
    return std::nullopt;
}

// Only the first catch-up property counts, and TRUE or FALSE match in any letter case. The flag
// holds only when a rule was read, so this must run after ReadRule.
std::optional<TodoError> ReadCatchUp(icalcomponent* todo, TodoFields& fields) {
    for (icalproperty* property = icalcomponent_get_first_property(todo, ICAL_X_PROPERTY); property;
         property = icalcomponent_get_next_property(todo, ICAL_X_PROPERTY)) {
        if (!IsXNamed(property, kCatchUpProperty)) continue;
        const std::string value = TextOf(icalproperty_get_x(property));
        if (strcasecmp(value.c_str(), "TRUE") != 0 && strcasecmp(value.c_str(), "FALSE") != 0)
            return OutOfRange(std::string(kCatchUpProperty) + " \"" + value.substr(0, kQuotedLine) +
                              "\" is neither TRUE nor FALSE");
        fields.recurrenceCatchUp = !fields.recurrence.empty() && strcasecmp(value.c_str(), "TRUE") == 0;
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

// The cheaper checks run first and libical last: size, then NUL bytes, then the line structure.
TodoResult<TodoDocument> OpenTodoDocument(std::string_view text) {
    // Keeps a libical error from aborting the process; a failed parse then shows up as a null or
    // odd calendar, which is checked below.
    icalerror_set_errors_are_fatal(0);
    if (text.size() > kLargestTodo)
        return TodoError{TodoFault::TooLarge, "the to-do is " + std::to_string(text.size()) +
                                                  " bytes long, more than the " + std::to_string(kLargestTodo) +
                                                  " read at most"};
    // A NUL would cut the text short when it is passed to libical as a C string below.
    if (text.find('\0') != std::string_view::npos) return Unreadable("it holds a NUL byte");
    TodoDocument document;
    document.lines = SplitContentLines(text);
    // Before libical reads it: only a text of sound structure reaches it.
    std::optional<TodoLines> todoLines = FindTodoLines(document.lines);
    if (!todoLines)
        return Unreadable("its lines are not one VCALENDAR holding one VTODO, each BEGIN with its END, at most " +
                          std::to_string(kDeepestNesting) + " deep");
    document.todoLines = std::move(*todoLines);
    document.calendar.reset(icalparser_parse_string(FoldedForLibical(text).c_str()));
    if (!document.calendar || icalcomponent_isa(document.calendar.get()) != ICAL_VCALENDAR_COMPONENT ||
        CountTodos(document.calendar.get()) != 1)
        return Unreadable("libical does not read it as one VCALENDAR holding one VTODO");
    document.todo = icalcomponent_get_first_component(document.calendar.get(), ICAL_VTODO_COMPONENT);
    // Every checked name must have as many properties read as lines written, in both directions,
    // or the document is refused.
    Census census = TakeCensus(document);
    if (std::optional<std::string> name = UnreadProperty(census))
        return TodoError{TodoFault::UnreadableProperty, "libical could not read the to-do's " + *name + " (\"" +
                                                            QuotedLine(document, *name) + "\")"};
    if (std::optional<std::string> name = LineNamedOtherwise(census))
        return Unreadable("libical reads a " + *name + " in a line of another name");
    return document;
}

// One entry per RELATED-TO property, in libical's order; the census has already matched these to
// the text's lines.
std::vector<bool> ParentRelations(const TodoDocument& document) {
    std::vector<bool> parents;
    for (icalproperty* property = icalcomponent_get_first_property(document.todo, ICAL_RELATEDTO_PROPERTY); property;
         property = icalcomponent_get_next_property(document.todo, ICAL_RELATEDTO_PROPERTY))
        parents.push_back(NamesParent(property));
    return parents;
}

// Fields are read in a fixed order and the first error is returned. A UID is required and must
// hold no control character, and ReadCatchUp must follow ReadRule because the catch-up flag
// depends on the rule.
TodoResult<TodoFields> ReadTodoFields(const TodoDocument& document) {
    icalcomponent* todo = document.todo;
    TodoFields fields;
    fields.uid = TextOf(icalcomponent_get_uid(todo));
    if (fields.uid.empty()) return TodoError{TodoFault::NoUid, "the to-do has no UID"};
    if (HoldsControlCharacter(fields.uid))
        return OutOfRange("UID \"" + fields.uid.substr(0, kQuotedLine) + "\" holds a control character");
    fields.summary = CarriedText(TextOf(icalcomponent_get_summary(todo)));
    fields.description = CarriedText(TextOf(icalcomponent_get_description(todo)));
    if (auto error = ReadPriority(todo, fields)) return *error;
    if (auto error = ReadProgress(todo, fields)) return *error;
    if (auto error = ReadDates(todo, fields)) return *error;
    ReadParent(todo, fields);
    TodoResult<Attachments> attachments = ReadAttachments(todo);
    if (!attachments.Ok()) return attachments.Error();
    fields.attachments = std::move(attachments.Value());
    if (auto error = ReadRule(document, fields)) return *error;
    if (auto error = ReadCatchUp(todo, fields)) return *error;
    return fields;
}

}  // namespace fq::sync
