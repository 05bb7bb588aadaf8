#pragma once
// Date texts that read the same under every regional format, and the order
// in which a date text is read: the user's own format first, these after.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "datetext.h"

namespace platform {

// Reads, with blanks allowed before and after:
// - a date of three numbers with the year in full (four digits) and the day
//   and month of one or two digits, in the order year-month-day (ISO 8601),
//   day-month-year or month-day-year, split by the same one of / . - twice,
//   but only when exactly one of these orders gives a valid date: 14/03/2026
//   and 03/14/2026 read, 04/03/2026 does not;
// - optionally followed by a time of day, after "T" or blanks: hours,
//   minutes and optionally seconds (9:30, 09:30:05), in 24-hour form or
//   12-hour form followed by AM or PM in any case, with or without a blank.
//   Seconds may have a fraction after a point or a comma (09:30:05.250);
//   it is dropped, since every date text keeps whole seconds.
// A zone (Z, +01:00) is not read: the values are local times, and moving a
// zoned time into the local one would make the text read differently on
// machines in different zones. Nothing for anything else; the result never
// depends on the user's regional format.
std::optional<ParsedDateTime> ParseUnambiguousDateTime(std::string_view text);

using DateTextReader = std::function<std::optional<ParsedDateTime>(const std::string&)>;

// Reads a date text with readInFormat, the reading of a regional format,
// which decides every text it reads; a text it cannot read is read by
// ParseUnambiguousDateTime.
std::optional<ParsedDateTime> ParseInFormatOrUnambiguous(const std::string& text, const DateTextReader& readInFormat);

}  // namespace platform
