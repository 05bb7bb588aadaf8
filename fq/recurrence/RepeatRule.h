#pragma once
// The rules a user makes in the task dialog, and their text: daily, weekly
// on chosen days, monthly on a day of the month, yearly; every N; until a
// date, for a number of times, or without end. Texts of other rules are
// kept as they were written.
#include <array>
#include <optional>
#include <string>

#include "datetext.h"

namespace fq::recurrence {

enum class Frequency { Daily, Weekly, Monthly, Yearly };
enum class Ending { Never, OnDate, AfterCount };

struct RepeatRule {
    Frequency frequency = Frequency::Weekly;
    int interval = 1;  // every interval days, weeks, months or years
    // Weekly: the days, Monday first; none is the start's weekday.
    std::array<bool, 7> weekdays{};
    // Monthly: the day of the month, 1..31; 0 is the start's day.
    int monthDay = 0;
    Ending ending = Ending::Never;
    platform::CivilDateTime until;  // OnDate: the last day an occurrence may start on
    int count = 1;                  // AfterCount: the occurrences left, the current one among them

    friend bool operator==(const RepeatRule&, const RepeatRule&) = default;
};

// The rule's RRULE text, as libical writes it.
std::string RuleText(const RepeatRule& rule);

// The rule of a text in these terms; nothing when libical does not read it
// or it has parts these terms do not have (BYSETPOS, a BYDAY with a
// position, a WKST, ...).
std::optional<RepeatRule> RepeatRuleOf(const std::string& text);

}  // namespace fq::recurrence
