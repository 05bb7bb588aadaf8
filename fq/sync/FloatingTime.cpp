#include "FloatingTime.h"

#include <ctime>
#include <string>

#include "DateTime.h"
#include "Overdue.h"
#include "moments.h"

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

bool InZone(const icaltimetype& time) { return !time.is_date && time.zone != nullptr; }

// The moment of a time in a zone. Through UTC rather than libical's
// icaltime_as_timet, which holds only years from 1902.
std::time_t MomentOf(const icaltimetype& time) {
    return platform::MomentOfUtcCivil(CivilOfTime(icaltime_convert_to_zone(time, icaltimezone_get_utc_timezone())));
}

// Through the value's text: libical's constructors of time values take
// nothing after the year 3000 (and write 00000000T000000 instead), its
// reading of a value's text takes every year.
OwnedProperty TimeProperty(icalproperty_kind kind, const platform::CivilDateTime& value, bool dateAlone) {
    icaltimetype time = icaltime_null_time();
    time.year = value.year;
    time.month = value.month;
    time.day = value.day;
    time.hour = value.hour;
    time.minute = value.minute;
    time.second = value.second;
    time.is_date = dateAlone ? 1 : 0;
    const std::string text = TakeIcalText(icaltime_as_ical_string_r(time));
    OwnedProperty property(icalproperty_new(kind));
    icalproperty_set_value(property.get(),
                           icalvalue_new_from_string(dateAlone ? ICAL_DATE_VALUE : ICAL_DATETIME_VALUE, text.c_str()));
    return property;
}

}  // namespace

std::optional<platform::CivilDateTime> CivilOfTaskDate(TDateTime value) {
    if (!HasEndDate(value)) return std::nullopt;
    std::optional<platform::CivilDateTime> civil = DecodeDateTime(value);
    if (civil) civil->millisecond = 0;
    return civil;
}

OwnedProperty FloatingTimeProperty(icalproperty_kind kind, const platform::CivilDateTime& value) {
    return TimeProperty(kind, value, false);
}

OwnedProperty DateProperty(icalproperty_kind kind, const platform::CivilDateTime& value) {
    return TimeProperty(kind, value, true);
}

std::optional<platform::CivilDateTime> LocalCivilOfTodoTime(const icaltimetype& time) {
    if (icaltime_is_null_time(time)) return std::nullopt;
    // A time in a zone is checked before libical turns it into a moment:
    // libical takes a month 13 or an hour 25 as they come.
    const platform::CivilDateTime written = CivilOfTime(time);
    if (!platform::IsValidCivilDateTime(written)) return std::nullopt;
    if (!InZone(time)) return written;
    std::optional<platform::CivilDateTime> local = platform::LocalCivilOfMoment(MomentOf(time));
    if (!local || !platform::IsValidCivilDateTime(*local)) return std::nullopt;
    return local;
}

icaltimetype UtcTime(std::time_t moment) {
    return icaltime_from_timet_with_zone(moment, 0, icaltimezone_get_utc_timezone());
}

}  // namespace fq::sync
