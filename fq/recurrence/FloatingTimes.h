#pragma once
// The plan's local wall-clock times as libical's floating times, and as
// points on a clock without zones, where they are compared and moved: a
// daylight-saving change moves none of them.
#include <libical/ical.h>

#include <chrono>

#include "datetext.h"

namespace fq::recurrence {

using WallClock = std::chrono::sys_time<std::chrono::milliseconds>;

// To the second: libical's times have no milliseconds.
icaltimetype FloatingTime(const platform::CivilDateTime& value);
platform::CivilDateTime CivilOf(const icaltimetype& time);

WallClock WallClockOf(const platform::CivilDateTime& value);
platform::CivilDateTime CivilOf(WallClock point);

}  // namespace fq::recurrence
