#include "FloatingTime.h"

#include <ctime>
#include <string>

#include "DateTime.h"
#include "Overdue.h"

namespace fq::sync {
namespace {

platform::CivilDateTime CivilOfTime(const icaltimetype& time) {
    platform::CivilDateTime civil;
    civil.year = time.year;
    civil.month = time.month;
    civil.day = time.day;
    if (!time.is_date) {
        civil.hour = time.hour;
        civil.minute = time.minute;
        civil.second = time.second;
    }
    return civil;
}

std::optional<platform::CivilDateTime> LocalCivilOfMoment(std::time_t moment) {
    std::tm local{};
    if (localtime_r(&moment, &local) == nullptr) return std::nullopt;
    return platform::CivilDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                   local.tm_hour,        local.tm_min,     local.tm_sec};
}

bool InZone(const icaltimetype& time) { return !time.is_date && time.zone != nullptr; }

// The moment of a time in a zone. Through UTC and timegm rather than
// libical's icaltime_as_timet, which holds only years from 1902.
std::time_t MomentOf(const icaltimetype& time) {
    const icaltimetype utc = icaltime_convert_to_zone(time, icaltimezone_get_utc_timezone());
    std::tm fields{};
    fields.tm_year = utc.year - 1900;
    fields.tm_mon = utc.month - 1;
    fields.tm_mday = utc.day;
    fields.tm_hour = utc.hour;
    fields.tm_min = utc.minute;
    fields.tm_sec = utc.second;
    return timegm(&fields);
}

}  // namespace

std::optional<platform::CivilDateTime> CivilOfTaskDate(TDateTime value) {
    if (!HasEndDate(value)) return std::nullopt;
    std::optional<platform::CivilDateTime> civil = DecodeDateTime(value);
    if (civil) civil->millisecond = 0;
    return civil;
}

// Through the value's text: libical's constructors of time values take
// nothing after the year 3000 (and write 00000000T000000 instead), its
// reading of a value's text takes every year.
OwnedProperty FloatingTimeProperty(icalproperty_kind kind, const platform::CivilDateTime& value) {
    icaltimetype time = icaltime_null_time();
    time.year = value.year;
    time.month = value.month;
    time.day = value.day;
    time.hour = value.hour;
    time.minute = value.minute;
    time.second = value.second;
    const std::string text = TakeIcalText(icaltime_as_ical_string_r(time));
    OwnedProperty property(icalproperty_new(kind));
    icalproperty_set_value(property.get(), icalvalue_new_from_string(ICAL_DATETIME_VALUE, text.c_str()));
    return property;
}

std::optional<platform::CivilDateTime> LocalCivilOfTodoTime(const icaltimetype& time) {
    if (icaltime_is_null_time(time)) return std::nullopt;
    // A time in a zone is checked before libical turns it into a moment:
    // libical takes a month 13 or an hour 25 as they come.
    const platform::CivilDateTime written = CivilOfTime(time);
    if (!platform::IsValidCivilDateTime(written)) return std::nullopt;
    if (!InZone(time)) return written;
    std::optional<platform::CivilDateTime> local = LocalCivilOfMoment(MomentOf(time));
    if (!local || !platform::IsValidCivilDateTime(*local)) return std::nullopt;
    return local;
}

icaltimetype UtcTime(std::time_t moment) {
    return icaltime_from_timet_with_zone(moment, 0, icaltimezone_get_utc_timezone());
}

}  // namespace fq::sync
