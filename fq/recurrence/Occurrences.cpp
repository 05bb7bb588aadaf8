/*
 * Finds a repeating task's next occurrence with libical's iterator while keeping COUNT itself.
 * FindNextOccurrence reads the rule, clears COUNT, and walks the occurrences after start. With
 * catch-up it keeps going while the moved end is still at or before now. It then writes the
 * reduced COUNT back into the rule text.
 */
#include "Occurrences.h"

#include <memory>
#include <optional>

#include "FloatingTimes.h"
#include "IcalRules.h"

namespace fq::recurrence {
namespace {

// This deleter frees the iterator on every return path.
struct IteratorRelease {
    void operator()(icalrecur_iterator* iterator) const { icalrecur_iterator_free(iterator); }
};
using Iterator = std::unique_ptr<icalrecur_iterator, IteratorRelease>;

}  // namespace

bool IsReadableRule(const std::string& text) { return ReadRule(text).has_value(); }

platform::CivilDateTime MovedLike(const platform::CivilDateTime& value, const platform::CivilDateTime& from,
                                  const platform::CivilDateTime& to) {
    // For example, end 10:00 with start 09:00 on 3 June, moved to 09:00 on 10 June, gives 10:00 on
    // 10 June.
    return CivilOf(WallClockOf(value) + (WallClockOf(to) - WallClockOf(from)));
}

NextOccurrence FindNextOccurrence(const std::string& text, const platform::CivilDateTime& start,
                                  const platform::CivilDateTime& end, bool catchUp,
                                  const platform::CivilDateTime& now) {
    std::optional<icalrecurrencetype> rule = ReadRule(text);
    if (!rule) return {};
    // libical would count from start as the first occurrence; the count
    // left is kept here instead.
    const int count = rule->count;
    rule->count = 0;
    const Iterator occurrences(icalrecur_iterator_new(*rule, FloatingTime(start)));
    if (!occurrences) return {};

    const WallClock current = WallClockOf(start);
    const WallClock caughtUp = WallClockOf(now);
    int left = count;
    std::optional<platform::CivilDateTime> next;
    // With COUNT the loop stops at left 1: COUNT=3 with two occurrences passed leaves 1, even when
    // still behind now.
    for (int step = 0; step < kMostOccurrencesPassed && (count == 0 || left > 1); ++step) {
        const icaltimetype occurrence = icalrecur_iterator_next(occurrences.get());
        if (icaltime_is_null_time(occurrence)) break;
        const platform::CivilDateTime candidate = CivilOf(occurrence);
        // The iterator yields start itself first, so anything not after start is skipped.
        if (WallClockOf(candidate) <= current) continue;
        next = candidate;
        --left;
        // Without catchUp the first later occurrence is taken; with it, the loop stops at the
        // first occurrence whose moved end lies after now.
        if (!catchUp || WallClockOf(MovedLike(end, start, candidate)) > caughtUp) break;
    }
    if (!next) return {NextOccurrence::Kind::SeriesOver, {}, text};
    if (count == 0) return {NextOccurrence::Kind::Moved, *next, text};
    // For example, COUNT=3 with one occurrence passed is written as COUNT=2.
    rule->count = left;
    return {NextOccurrence::Kind::Moved, *next, RuleTextOf(*rule)};
}

}  // namespace fq::recurrence
