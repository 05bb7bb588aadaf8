#include "TodoFields.h"

#include <algorithm>

#include "DateTime.h"
#include "FloatingTime.h"
#include "IcalRules.h"
#include "StatusIconIndex.h"

namespace fq::sync {
namespace {

int CarriedLevel(int level) {
    return level < fennquill::kLowestPriority || level > fennquill::kHighestPriority ? 3 : level;
}

// A missing date is written to the task as 0.
TDateTime TaskDate(const std::optional<platform::CivilDateTime>& civil) { return civil ? EncodeDateTime(*civil) : 0; }

}  // namespace

std::string CarriedText(std::string_view text) {
    std::string carried;
    carried.reserve(text.size());
    // Line endings collapse to line feeds: "\r\n" gives one "\n" because its "\r" is skipped, and
    // a lone "\r" becomes "\n". For example "\tA\r\nB\rC " ends up as "A\nB\nC" after the trim
    // below.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\b' || text[i] == '\f') continue;
        if (text[i] != '\r') {
            carried += text[i];
        } else if (i + 1 == text.size() || text[i + 1] != '\n') {
            carried += '\n';
        }
    }
    const std::size_t first = carried.find_first_not_of(" \t");
    // A text of blanks and tabs alone gives an empty string; a line feed at either end is not
    // trimmed.
    if (first == std::string::npos) return {};
    carried.erase(carried.find_last_not_of(" \t") + 1);
    carried.erase(0, first);
    return carried;
}

std::string CarriedRule(const std::string& rule) {
    const std::optional<icalrecurrencetype> read = recurrence::ReadRule(rule);
    return read ? recurrence::RuleTextOf(*read) : rule;
}

TodoFields FieldsOfTask(const TSFTask& task, const std::string& projectId) {
    TodoFields fields;
    fields.uid = task.ID;
    fields.summary = CarriedText(task.TaskName);
    fields.description = CarriedText(task.Description);
    fields.priority = CarriedLevel(task.Priority);
    fields.progress = std::clamp(task.Progress, 0, fennquill::kFullProgress);
    fields.start = CivilOfTaskDate(task.StartDate);
    fields.due = CivilOfTaskDate(task.EndDate);
    // A task directly in the project has the project as its ParentID, which the fields hold as an
    // empty parent.
    if (task.ParentID != projectId) fields.parent = task.ParentID;
    fields.attachments = AttachmentsOfTask(task);
    fields.recurrence = CarriedRule(task.Recurrence);
    // Catching up is dropped without a rule, so a leftover flag never makes the two sides differ.
    fields.recurrenceCatchUp = !fields.recurrence.empty() && task.RecurrenceCatchUp;
    return fields;
}

std::optional<TodoError> NameInPlan(TodoFields& fields, const TodoNames& names) {
    const std::optional<std::string> task = names.TaskOf(fields.uid);
    if (!task)
        return TodoError{TodoFault::NotAnIdentifier,
                         "the to-do's UID \"" + fields.uid.substr(0, 64) + "\" is not an identifier of the plan's"};
    fields.uid = *task;
    if (!fields.parent.empty()) fields.parent = names.TaskOf(fields.parent).value_or(std::string());
    return std::nullopt;
}

TSFTask TaskOfFields(const TodoFields& fields, const std::string& projectId) {
    TSFTask task;
    task.ID = fields.uid;
    task.TaskName = fields.summary;
    task.Description = fields.description;
    task.Priority = fields.priority;
    task.Progress = fields.progress;
    task.StartDate = TaskDate(fields.start);
    task.EndDate = TaskDate(fields.due);
    task.ParentID = fields.parent.empty() ? projectId : fields.parent;
    AttachToTask(fields.attachments, task);
    task.Recurrence = fields.recurrence;
    task.RecurrenceCatchUp = fields.recurrenceCatchUp;
    return task;
}

}  // namespace fq::sync
