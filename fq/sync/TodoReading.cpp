#include "TodoReading.h"

#include "TodoDocument.h"
#include "TodoFields.h"

namespace fq::sync {

TodoResult<TSFTask> ReadTodo(std::string_view text, const std::string& projectId) {
    const TodoResult<TodoDocument> document = OpenTodoDocument(text);
    if (!document.Ok()) return document.Error();
    const TodoResult<TodoFields> fields = ReadTodoFields(document.Value());
    if (!fields.Ok()) return fields.Error();
    return TaskOfFields(fields.Value(), projectId);
}

}  // namespace fq::sync
