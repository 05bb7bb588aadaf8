#pragma once
// The task a to-do's text holds (TodoWriting.h says how a task is written).
#include <string>
#include <string_view>

#include "TodoResult.h"
#include "uProject.h"

namespace fq::sync {

// The task of the to-do of the project projectId: a task without a parent
// relation is directly in the project. Anything Fennquill does not keep is
// left out (UpdatedTodoText keeps it in the to-do).
TodoResult<TSFTask> ReadTodo(std::string_view text, const std::string& projectId);

}  // namespace fq::sync
