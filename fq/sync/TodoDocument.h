#pragma once
// A to-do's text as both libical and its lines have it, each checked
// against the other.
#include <libical/ical.h>

#include <cstddef>
#include <string_view>
#include <vector>

#include "ContentLines.h"
#include "IcalOwnership.h"
#include "TodoFields.h"
#include "TodoResult.h"

namespace fq::sync {

// The longest to-do text read at all. A task's description may be long, but
// not this long; libical takes some five times a text's size to hold it.
inline constexpr std::size_t kLargestTodo = 64 * 1024 * 1024;

// Refers to the text it was opened from, which must outlive it.
struct TodoDocument {
    OwnedComponent calendar;
    icalcomponent* todo = nullptr;
    std::vector<ContentLine> lines;
    TodoLines todoLines;
};

// A calendar holding one VTODO, and no property that the mapping reads
// through libical that libical could not read, nor one that libical reads in
// a line the lines name otherwise.
TodoResult<TodoDocument> OpenTodoDocument(std::string_view text);

// Whether each RELATED-TO line of the to-do, in order, names its parent (it
// has no RELTYPE, or RELTYPE=PARENT). libical read every one of them, in the
// order they stand.
std::vector<bool> ParentRelations(const TodoDocument& document);

// The fields of the document's to-do, named as the to-do names them: its
// UID and its parent's as they stand (NameInPlan names them in the plan's
// terms).
TodoResult<TodoFields> ReadTodoFields(const TodoDocument& document);

}  // namespace fq::sync
