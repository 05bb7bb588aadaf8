#pragma once
// The identifiers the plan gives its projects, tasks and folders.
#include <string_view>

namespace fq::sync {

// 32 upper-case hex digits, as NewIdentifier makes them. What a to-do
// brings as an identifier becomes a task's or a folder's, and the folder
// marker writes it into the user's folders: nothing else is taken.
bool IsPlanIdentifier(std::string_view text);

}  // namespace fq::sync
