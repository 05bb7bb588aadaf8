/*
 * Converts the plan's civil date-times to libical floating times and back, and to points on a
 * zone-less millisecond clock and back. FloatingTime and CivilOf(icaltimetype) form the libical
 * pair. WallClockOf and CivilOf(WallClock) form the arithmetic pair, so comparing and shifting
 * times is plain std::chrono subtraction and addition on sys_time, with no daylight-saving rules
 * involved.
 */
#include "FloatingTimes.h"

namespace fq::recurrence {

using std::chrono::days;
using std::chrono::hh_mm_ss;
using std::chrono::milliseconds;
using std::chrono::sys_days;
using std::chrono::year_month_day;

icaltimetype FloatingTime(const platform::CivilDateTime& value) {
    // A null zone with is_date 0 makes this a floating date-time; the millisecond field is
    // dropped.
    return icaltimetype{.year = value.year, .month = value.month, .day = value.day, .hour = value.hour,
                        .minute = value.minute, .second = value.second, .is_date = 0, .is_daylight = 0, .zone = nullptr};
}

platform::CivilDateTime CivilOf(const icaltimetype& time) {
    // A date-only time fills only year, month and day, leaving the time fields at the type's
    // defaults.
    if (time.is_date) return {.year = time.year, .month = time.month, .day = time.day};
    return {.year = time.year, .month = time.month, .day = time.day, .hour = time.hour, .minute = time.minute,
            .second = time.second};
}

WallClock WallClockOf(const platform::CivilDateTime& value) {
    const year_month_day date{std::chrono::year{value.year}, std::chrono::month{static_cast<unsigned>(value.month)},
                              std::chrono::day{static_cast<unsigned>(value.day)}};
    // 60LL keeps the sum in long long; for example, 09:30:15.250 gives ((9*60+30)*60+15)*1000+250
    // = 34215250 ms.
    const milliseconds time{((value.hour * 60LL + value.minute) * 60 + value.second) * 1000 + value.millisecond};
    return WallClock{sys_days{date}} + time;
}

platform::CivilDateTime CivilOf(WallClock point) {
    // floor, not truncation, so that a point before 1970 still lands on its own day.
    const sys_days day = std::chrono::floor<days>(point);
    const year_month_day date{day};
    // Splits the time since midnight, which is under one day, into hours, minutes, seconds and
    // milliseconds.
    const hh_mm_ss<milliseconds> time{point - day};
    platform::CivilDateTime value;
    value.year = static_cast<int>(date.year());
    value.month = static_cast<int>(static_cast<unsigned>(date.month()));
    value.day = static_cast<int>(static_cast<unsigned>(date.day()));
    value.hour = static_cast<int>(time.hours().count());
    value.minute = static_cast<int>(time.minutes().count());
    value.second = static_cast<int>(time.seconds().count());
    value.millisecond = static_cast<int>(time.subseconds().count());
    return value;
}

}  // namespace fq::recurrence
