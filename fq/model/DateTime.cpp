/*
 * Converts between TDateTime (days since 1899-12-30 as a double, the fraction giving the time of
 * day) and platform civil date-times, and between TDateTime and text in the user's format.
 * Encoding counts calendar days with std::chrono and attaches the time fraction away from zero;
 * decoding rounds to whole milliseconds, splits days from time and rejects results that are not a
 * valid civil date. Both text readers share TakeParsed.
 */
#include "DateTime.h"

#include <chrono>
#include <cmath>

namespace fq {
namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr long long kMillisecondsPerDay = 86'400'000;
// Day 0 of TDateTime; 1899-12-31 is day 1.
constexpr sys_days kEpoch = std::chrono::year{1899} / 12 / 30;

long long DaysFromEpoch(int y, int m, int d) {
    const year_month_day date{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                              std::chrono::day{static_cast<unsigned>(d)}};
    // For 1900-01-01 this gives 2; dates before the epoch give negative counts.
    return (sys_days{date} - kEpoch).count();
}

// A time alone is on the first day.
bool TakeParsed(const std::optional<platform::ParsedDateTime>& parsed, TDateTime& value) {
    if (!parsed) return false;
    platform::CivilDateTime civil = parsed->value;
    // A time alone gets the epoch's date, so its value is only the fraction, e.g. 06:00 gives
    // 0.25.
    if (!parsed->hasDate) civil.year = 1899, civil.month = 12, civil.day = 30;
    value = EncodeDateTime(civil);
    return true;
}

}  // namespace

TDateTime EncodeDateTime(const platform::CivilDateTime& v) {
    const double days = static_cast<double>(DaysFromEpoch(v.year, v.month, v.day));
    const double time =
        static_cast<double>(((v.hour * 60LL + v.minute) * 60 + v.second) * 1000 + v.millisecond) /
        static_cast<double>(kMillisecondsPerDay);
    // The fraction's size always counts forward into the day, so for negative days it is
    // subtracted: 1899-12-29 06:00 gives days -1, time 0.25, result -1.25; day 0 takes the
    // positive branch.
    return days >= 0 ? days + time : days - time;
}

std::optional<platform::CivilDateTime> DecodeDateTime(TDateTime value) {
    // Beyond this the value is far outside the years 1..9999 anyway.
    if (!std::isfinite(value) || std::fabs(value) > 4'000'000.0) return std::nullopt;
    const long long total = std::llround(value * static_cast<double>(kMillisecondsPerDay));
    // For -1.25, total is -108000000; integer division truncates to days -1, and the absolute
    // remainder 21600000 is 6 hours.
    const long long days = total / kMillisecondsPerDay;  // towards zero, as the time part is unsigned
    long long time = std::llabs(total) % kMillisecondsPerDay;
    const year_month_day date{kEpoch + std::chrono::days{days}};
    platform::CivilDateTime v;
    v.year = static_cast<int>(date.year());
    v.month = static_cast<int>(static_cast<unsigned>(date.month()));
    v.day = static_cast<int>(static_cast<unsigned>(date.day()));
    v.millisecond = static_cast<int>(time % 1000);
    time /= 1000;
    v.second = static_cast<int>(time % 60);
    time /= 60;
    v.minute = static_cast<int>(time % 60);
    v.hour = static_cast<int>(time / 60);
    // The day count may land outside the years the platform accepts; the validity check turns that
    // into nothing.
    if (!platform::IsValidCivilDateTime(v)) return std::nullopt;
    return v;
}

std::string DateTimeToText(TDateTime value) {
    const auto civil = DecodeDateTime(value);
    if (!civil) return {};
    // Exact midnight drops the time part, so a date alone round-trips through text as a date
    // alone.
    const bool midnight = civil->hour == 0 && civil->minute == 0 && civil->second == 0 && civil->millisecond == 0;
    return platform::FormatLocalDateTime(*civil, !midnight);
}

bool TextToDateTime(const std::string& text, TDateTime& value) {
    return TakeParsed(platform::ParseLocalDateTime(text), value);
}

bool TextToDateTime(const platform::LocalDateTimeReader& reader, const char* text, TDateTime& value) {
    return TakeParsed(reader.Read(text), value);
}

TDateTime Now() { return EncodeDateTime(platform::LocalNow()); }

}  // namespace fq
