#pragma once
// A task's priority level (1 Lowest .. 5 Critical) and a to-do's PRIORITY
// (1 most urgent .. 9 least, 0 undefined).
#include <optional>

namespace fq::sync {

// Critical 1, High 3, Normal 5, Low 7, Lowest 9. A level outside 1..5 is
// written as Normal, which is how the folder marker shows it.
int TodoPriorityOfLevel(int level);

// The nearest level to a PRIORITY of 1..9; 0, undefined, is Normal. A
// PRIORITY halfway between two levels goes to the one farther from Normal
// (2 Critical, 4 High, 6 Low, 8 Lowest), so that a to-do marked above or
// below the middle by a client with fewer steps never reads as Normal.
// Nothing outside 0..9.
std::optional<int> LevelOfTodoPriority(int priority);

}  // namespace fq::sync
