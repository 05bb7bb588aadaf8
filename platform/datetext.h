#pragma once
// Local date and time, and their text in the user's regional format.
#include <memory>
#include <optional>
#include <string>

namespace platform {

// A local calendar date and time of day. Years run from 1 to 9999.
struct CivilDateTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    friend bool operator==(const CivilDateTime&, const CivilDateTime&) = default;
};

bool IsValidCivilDateTime(const CivilDateTime& value);

// The current local date and time, to the millisecond.
CivilDateTime LocalNow();

// The user's short date, then a blank and the user's time format when
// withTime is set. The year is always written in full (at least four digits),
// even where the short date shows two, so that every year reads back.
std::string FormatLocalDateTime(const CivilDateTime& value, bool withTime);

struct ParsedDateTime {
    CivilDateTime value;  // date fields are meaningful only when hasDate
    bool hasDate = false;
    bool hasTime = false;
};

// Reads what FormatLocalDateTime writes: a date followed by a time, a date
// alone or a time alone, in the user's regional format. A year of one or two
// digits is taken within the century window of the short date's two-digit
// year. A text the user's format cannot read, such as one written under
// other regional settings, is then read in the forms that read alike
// everywhere (ISO 8601, and numeric dates only one order of day, month and
// year makes a date of: see datetext_unambiguous.h). Returns nothing when
// the text is none of these.
std::optional<ParsedDateTime> ParseLocalDateTime(const std::string& text);

// ParseLocalDateTime for many texts in a row, as reading a plan has: the
// user's format is looked up once, when the reader is made, and a text in
// the very shape FormatLocalDateTime writes is read without a copy. Reads
// every text as ParseLocalDateTime does while the format stays the same.
class LocalDateTimeReader {
public:
    LocalDateTimeReader();
    ~LocalDateTimeReader();
    LocalDateTimeReader(LocalDateTimeReader&&) noexcept;
    LocalDateTimeReader& operator=(LocalDateTimeReader&&) noexcept;

    std::optional<ParsedDateTime> Read(const char* text) const;

private:
    struct WrittenShapes;
    std::unique_ptr<const WrittenShapes> shapes_;
};

}  // namespace platform
