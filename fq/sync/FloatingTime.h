#pragma once
// The plan's dates, local date-times, and a to-do's times. The plan does not
// say in which zone its dates lie, so they are written floating: the same
// wall-clock time wherever the to-do is read.
#include <libical/ical.h>

#include <ctime>
#include <optional>

#include "IcalOwnership.h"
#include "datetext.h"
#include "uProject.h"

namespace fq::sync {

// The task's date to the second (milliseconds are dropped, as the program's
// own date text drops them); nothing for a date never set (zero, as the
// model's HasEndDate has it) or outside the years 1..9999.
std::optional<platform::CivilDateTime> CivilOfTaskDate(TDateTime value);

// A property of this kind (DTSTART, DUE) holding a floating DATE-TIME.
OwnedProperty FloatingTimeProperty(icalproperty_kind kind, const platform::CivilDateTime& value);
// A property of this kind holding the value's day alone (VALUE=DATE).
OwnedProperty DateProperty(icalproperty_kind kind, const platform::CivilDateTime& value);

// A to-do's time as the plan's local time: a DATE alone is its midnight; a
// UTC time, or one in a zone libical knows, is turned into the local zone's;
// a floating time, or one in a zone libical does not know, is taken as it
// stands. Nothing for a null time or one outside the years 1..9999.
std::optional<platform::CivilDateTime> LocalCivilOfTodoTime(const icaltimetype& time);

// The current moment as a UTC DATE-TIME, to the second.
icaltimetype UtcTime(std::time_t moment);

}  // namespace fq::sync
