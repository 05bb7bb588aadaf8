/*
 * Reads a to-do's text in two steps: it parses the text into fields, then renames those fields
 * into the plan's identifiers before building the task. The first error from either step is
 * returned as it stands.
 */
#include "TodoReading.h"

#include "TodoDocument.h"

namespace fq::sync {

TodoResult<TodoFields> ReadTodoText(std::string_view text) {
    const TodoResult<TodoDocument> document = OpenTodoDocument(text);
    if (!document.Ok()) return document.Error();
    return ReadTodoFields(document.Value());
}

TodoResult<TSFTask> TaskOfTodo(TodoFields fields, const std::string& projectId, const TodoNames& names) {
    if (auto error = NameInPlan(fields, names)) return *error;
    return TaskOfFields(fields, projectId);
}

TodoResult<TSFTask> ReadTodo(std::string_view text, const std::string& projectId, const TodoNames& names) {
    TodoResult<TodoFields> fields = ReadTodoText(text);
    if (!fields.Ok()) return fields.Error();
    return TaskOfTodo(std::move(fields.Value()), projectId, names);
}

}  // namespace fq::sync
