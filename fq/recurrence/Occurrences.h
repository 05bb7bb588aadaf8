#pragma once
// The occurrences of a repeating task, by its rule: an iCalendar RRULE value
// (RFC 5545), read and computed by libical, from the occurrence the task is
// at. Times are the plan's local wall-clock times, taken as floating times:
// an occurrence at 09:00 stays at 09:00 across a daylight-saving change.
//
// COUNT counts the occurrences left, the current one among them: each step
// on takes one off, and at COUNT=1 the series is over.
#include <string>

#include "datetext.h"

namespace fq::recurrence {

// Whether libical reads the text as a rule; an empty text is none.
bool IsReadableRule(const std::string& text);

// value moved as from moved to: by the same days and time of day.
platform::CivilDateTime MovedLike(const platform::CivilDateTime& value, const platform::CivilDateTime& from,
                                  const platform::CivilDateTime& to);

// How far a catching-up step may pass over occurrences at once: a rule of
// occurrences a second apart, far behind, is caught up in turns.
constexpr int kMostOccurrencesPassed = 100'000;

struct NextOccurrence {
    enum class Kind {
        Moved,        // start is the next occurrence, rule the rule from there on
        SeriesOver,   // no occurrence follows: COUNT reached or UNTIL passed
        NotComputed,  // libical cannot read the rule, or cannot compute it from this start
    };
    Kind kind = Kind::NotComputed;
    platform::CivilDateTime start;
    std::string rule;  // the rule's text as it was, or with COUNT one less per occurrence passed
};

// The occurrence after the one that starts at start and ends at end. With
// catchUp, the occurrences that would end at or before now are passed over
// too, while there are later ones (at most kMostOccurrencesPassed).
NextOccurrence FindNextOccurrence(const std::string& rule, const platform::CivilDateTime& start,
                                  const platform::CivilDateTime& end, bool catchUp,
                                  const platform::CivilDateTime& now);

}  // namespace fq::recurrence
