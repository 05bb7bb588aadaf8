#pragma once
// The task a to-do's text holds (TodoWriting.h says how a task is written).
#include <string>
#include <string_view>

#include "TodoFields.h"
#include "TodoNames.h"
#include "TodoResult.h"
#include "uProject.h"

namespace fq::sync {

// The fields of a to-do's text, named as the to-do names them (TodoFields.h).
TodoResult<TodoFields> ReadTodoText(std::string_view text);

// The task of the to-do of the project projectId, its UID and its parent's
// named in the plan's terms by names (NameInPlan): a task without a parent
// relation, or with a parent the names do not know, is directly in the
// project. Anything Fennquill does not keep is left out (UpdatedTodoText
// keeps it in the to-do).
TodoResult<TSFTask> TaskOfTodo(TodoFields fields, const std::string& projectId, const TodoNames& names);
TodoResult<TSFTask> ReadTodo(std::string_view text, const std::string& projectId,
                             const TodoNames& names = TodoNames());

}  // namespace fq::sync
