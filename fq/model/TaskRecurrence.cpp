/*
 * Moves a repeating task to the next occurrence its rule yields, and shifts the end and any
 * reminder along with the start. The dates are decoded to civil time and the next occurrence is
 * asked of the recurrence code. Only a Moved result changes dates: SeriesOver clears the rule, and
 * NotComputed leaves the task as it was.
 */
#include "TaskRecurrence.h"

#include <optional>

#include "DateTime.h"
#include "Occurrences.h"

namespace fq {
namespace {

using recurrence::NextOccurrence;

// The dates tied to the occurrence move with its start by as much: the end,
// and the reminder where one is set.
void MoveWithStart(TSFTask& task, const platform::CivilDateTime& from, const platform::CivilDateTime& to,
                   const platform::CivilDateTime& end) {
    // The end is moved the way from→to moves it, using the end that was decoded before the start
    // changed.
    task.StartDate = EncodeDateTime(to);
    task.EndDate = EncodeDateTime(recurrence::MovedLike(end, from, to));
    // A zero reminder means none and stays zero. A reminder that does not decode is left as it is.
    if (task.Reminder == 0) return;
    if (const std::optional<platform::CivilDateTime> reminder = DecodeDateTime(task.Reminder))
        task.Reminder = EncodeDateTime(recurrence::MovedLike(*reminder, from, to));
}

}  // namespace

bool HasReadableRecurrence(const TSFTask& task) { return recurrence::IsReadableRule(task.Recurrence); }

Rolling RollToNextOccurrence(TSFTask& task, TDateTime now) {
    if (task.Recurrence.empty()) return Rolling::NotRepeating;
    const std::optional<platform::CivilDateTime> start = DecodeDateTime(task.StartDate);
    const std::optional<platform::CivilDateTime> end = DecodeDateTime(task.EndDate);
    const std::optional<platform::CivilDateTime> clock = DecodeDateTime(now);
    // If any of the three times does not decode, the task is left untouched.
    if (!start || !end || !clock) return Rolling::NotComputed;
    const NextOccurrence next =
        recurrence::FindNextOccurrence(task.Recurrence, *start, *end, task.RecurrenceCatchUp, *clock);
    switch (next.kind) {
        case NextOccurrence::Kind::NotComputed:
            return Rolling::NotComputed;
        case NextOccurrence::Kind::SeriesOver:
            task.Recurrence.clear();
            task.RecurrenceCatchUp = false;
            return Rolling::SeriesOver;
        case NextOccurrence::Kind::Moved:
            break;
    }
    MoveWithStart(task, *start, next.start, *end);
    // The rule is replaced by the returned one, which can differ from the old one, as when a COUNT
    // is taken down.
    task.Recurrence = next.rule;
    // Progress goes back to 0, so the task reads as not started at its new occurrence.
    task.Progress = 0;
    return Rolling::Rolled;
}

}  // namespace fq
