#pragma once
// What of a task its to-do holds, in the form both are compared in.
#include <optional>
#include <string>
#include <string_view>

#include "TaskAttachments.h"
#include "TodoNames.h"
#include "TodoResult.h"
#include "datetext.h"
#include "uProject.h"

namespace fq::sync {

// Whether a repeating task catches up: TRUE or FALSE.
inline constexpr const char* kCatchUpProperty = "X-FENNQUILL-CATCH-UP";

// Texts are in the form CarriedText gives, whichever side they come from, so
// that a task and the to-do it was read from compare equal.
struct TodoFields {
    std::string uid;
    std::string summary;
    std::string description;
    int priority = 3;  // the task's level
    int progress = 0;  // tenths
    std::optional<platform::CivilDateTime> start;
    std::optional<platform::CivilDateTime> due;
    // A to-do may give its end as a DURATION after its start instead of a DUE.
    bool dueByDuration = false;
    // The to-do gives a day alone (a DATE), which the task holds as its
    // midnight.
    bool startIsDate = false;
    bool dueIsDate = false;
    // The parent task's identifier; empty for a task directly in its project.
    // As a to-do's text has them, uid and parent are its UID and its
    // parent's (NameInPlan).
    std::string parent;
    Attachments attachments;
    // The RRULE value: as libical writes it where libical reads it, else as
    // it stands, so that a rule understood by others alone travels intact.
    std::string recurrence;
    bool recurrenceCatchUp = false;
};

// A text as libical carries it through a TEXT value, both a task's and one
// libical read: line breaks as line feeds, without backspaces and form
// feeds (libical writes none of these three, though it reads each, as "\r",
// "\b" and "\f" or as they stand), without the blanks and tabs at either
// end (libical drops them on reading).
std::string CarriedText(std::string_view text);

// The rule's text as a to-do carries it: as libical writes it where libical
// reads it, else as it stands.
std::string CarriedRule(const std::string& rule);

// The task's fields as its to-do holds them: texts as libical carries them,
// a level outside 1..5 as Normal, progress within 0..10, dates to the second,
// catching up only with a rule.
TodoFields FieldsOfTask(const TSFTask& task, const std::string& projectId);

// The fields of a to-do named in the plan's terms: its UID as its task's
// identifier, refused where the names know no task of it; its parent as the
// parent task's identifier, none (the task is directly in its project) for
// a parent the names do not know.
std::optional<TodoError> NameInPlan(TodoFields& fields, const TodoNames& names);

// The task a to-do of the project projectId holds. Its ProjectID is left
// empty, as a task the project adds has it.
TSFTask TaskOfFields(const TodoFields& fields, const std::string& projectId);

}  // namespace fq::sync
