/*
 * Converts between a task's priority level and a to-do's PRIORITY, by a formula one way and a
 * table the other.
 */
#include "PriorityLevels.h"

#include <array>

#include "StatusIconIndex.h"

namespace fq::sync {
namespace {

constexpr int kNormalLevel = 3;
// Indexed by PRIORITY; index 0, undefined, is Normal.
constexpr std::array<int, 10> kLevelOfPriority = {kNormalLevel, 5, 5, 4, 4, 3, 2, 2, 1, 1};

}  // namespace

int TodoPriorityOfLevel(int level) {
    if (level < fennquill::kLowestPriority || level > fennquill::kHighestPriority) level = kNormalLevel;
    // The level counted down from the highest, doubled, plus one.
    return 2 * (fennquill::kHighestPriority - level) + 1;
}

std::optional<int> LevelOfTodoPriority(int priority) {
    if (priority < 0 || priority >= static_cast<int>(kLevelOfPriority.size())) return std::nullopt;
    return kLevelOfPriority[static_cast<std::size_t>(priority)];
}

}  // namespace fq::sync
