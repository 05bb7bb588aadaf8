#pragma once
// A task written as a to-do's text: a calendar holding one VTODO whose UID is
// the task's ID.
//
// What of the task the to-do holds:
//   SUMMARY           the name          DESCRIPTION  the description
//   PRIORITY          the priority level (PriorityLevels.h)
//   PERCENT-COMPLETE, STATUS, COMPLETED the progress (ProgressStatus.h);
//                     COMPLETED is the moment the task was written complete
//   DTSTART, DUE      the start and the end, floating (FloatingTime.h); no
//                     DUE for a task without an end date
//   RELATED-TO;RELTYPE=PARENT  the parent task's to-do's UID; none for a task
//                     directly in its project
//   RRULE             the rule of repeating: libical's text where libical
//                     reads it, else as the task has it
//   X-FENNQUILL-CATCH-UP  whether the repeating task catches up
//   X-FENNQUILL-...   the folders and files (TaskAttachments.h)
// and DTSTAMP and LAST-MODIFIED say when it last changed.
#include <ctime>
#include <string>
#include <string_view>

#include "TodoNames.h"
#include "TodoResult.h"
#include "uProject.h"

namespace fq::sync {

// A new to-do for the task of the project projectId, written at now. The
// names say the UIDs of the task's and of its parent's to-do.
TodoResult<std::string> NewTodoText(const TSFTask& task, const std::string& projectId, std::time_t now,
                                    const TodoNames& names = TodoNames());

// The existing to-do with the task written into it at now. Only what
// changed is written: each property of the task's whose value the task
// changes is written afresh where it stood (a new one where the to-do's
// properties end), and DTSTAMP and LAST-MODIFIED with it; every other line
// stays as it was, byte for byte, whatever libical would make of it. With
// nothing changed the text is given back as it was. The to-do must be the
// task's, as the names say.
TodoResult<std::string> UpdatedTodoText(std::string_view existing, const TSFTask& task, const std::string& projectId,
                                        std::time_t now, const TodoNames& names = TodoNames());

}  // namespace fq::sync
