#include <langinfo.h>
#include <strings.h>
#include <sys/time.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <chrono>
#include <ctime>
#include <vector>

#include "datetext.h"
#include "datetext_patterns.h"
#include "datetext_unambiguous.h"
#include "moments_tm.h"

namespace platform {
namespace posix {
namespace {

enum class YearStyle { Full, TwoDigit, Written };

// The locale's 12-hour clock, as strptime reads it: the texts of the two
// halves of the day, and the time format "%r" stands for.
struct TwelveHourClock {
    std::string am, pm, format;
};

TwelveHourClock LocaleClock() { return {nl_langinfo(AM_STR), nl_langinfo(PM_STR), nl_langinfo(T_FMT_AMPM)}; }

bool IsLocaleClock(const TwelveHourClock& clock) {
    return clock.am == nl_langinfo(AM_STR) && clock.pm == nl_langinfo(PM_STR) && clock.format == nl_langinfo(T_FMT_AMPM);
}

// What strptime reads "%r" as.
std::string TwelveHourFormat(const TwelveHourClock& clock) {
    return clock.format.empty() || clock.format.find("%r") != std::string::npos ? "%I:%M:%S %p" : clock.format;
}

// Rewrites one strftime pattern: composite dates spelt out, the year made
// full or two-digit, and (for reading) the GNU flags, widths and E/O
// modifiers dropped, since strptime reads numbers of any padding anyway.
std::string RewritePattern(const std::string& pattern, YearStyle years, const TwelveHourClock& clock) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 >= pattern.size()) {
            out.push_back(pattern[i]);
            continue;
        }
        std::size_t start = i++;
        while (i < pattern.size() && std::strchr("_-0^#", pattern[i]) != nullptr) ++i;
        while (i < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[i]))) ++i;
        while (i < pattern.size() && (pattern[i] == 'E' || pattern[i] == 'O')) ++i;
        if (i >= pattern.size()) break;
        const char spec = pattern[i];
        if (spec == 'D') {
            out += RewritePattern("%m/%d/%y", years, clock);
        } else if (spec == 'F') {
            out += RewritePattern("%Y-%m-%d", years, clock);
        } else if (spec == 'T' && years != YearStyle::Written) {
            out += "%H:%M:%S";
        } else if (spec == 'R' && years != YearStyle::Written) {
            out += "%H:%M";
        } else if (spec == 'r' && years != YearStyle::Written) {
            out += RewritePattern(TwelveHourFormat(clock), years, clock);
        } else if (spec == 'y' || spec == 'Y') {
            out += years == YearStyle::Written ? "%04Y" : years == YearStyle::Full ? "%Y" : "%y";
        } else if (years == YearStyle::Written) {
            out.append(pattern, start, i + 1 - start);  // strftime keeps its flags
        } else {
            out.push_back('%');
            out.push_back(spec);
        }
    }
    return out;
}

// True when a rewritten read pattern holds only numeric conversions, the
// half of the day and literal text, which ReadNumbers reads without strptime.
bool IsNumericPattern(const std::string& pattern, const TwelveHourClock& clock) {
    const bool readsHalves = !clock.am.empty() && !clock.pm.empty();
    for (std::size_t i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern[i] != '%') continue;
        const char spec = pattern[++i];
        if (std::strchr("demYyHIMS%", spec) == nullptr && !(spec == 'p' && readsHalves)) return false;
    }
    return true;
}

// What the writer writes for a pattern of numbers, literal text and the
// half of the day: each number in its fixed width (strftime pads them with
// zeros, and the year is written in four digits).
struct WrittenShape {
    enum class Field : unsigned char { Day, Month, Year, Hour, TwelveHour, Minute, Second, HalfOfDay, Literal };
    struct Part {
        Field field;
        char literal;
    };
    std::vector<Part> parts;
    unsigned fields = 0;  // a bit for each field the shape holds
    bool usable = false;

    bool Holds(Field field) const { return (fields & Bit(field)) != 0; }
    static unsigned Bit(Field field) { return 1U << static_cast<unsigned>(field); }
};

// Adds the parts of a pattern the writer writes (RewritePattern's Written
// style) to shape; false for anything whose text may vary in width (flags,
// names, alternative digits) or a field met twice.
bool AddToShape(WrittenShape& shape, const std::string& pattern, const TwelveHourClock& clock) {
    using Field = WrittenShape::Field;
    const auto add = [&](Field field) {
        if (field != Field::Literal && shape.Holds(field)) return false;
        if (field != Field::Literal) shape.fields |= WrittenShape::Bit(field);
        shape.parts.push_back({field, '\0'});
        return true;
    };
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            shape.parts.push_back({Field::Literal, pattern[i]});
            continue;
        }
        if (pattern.compare(i, 4, "%04Y") == 0) {
            if (!add(Field::Year)) return false;
            i += 3;
            continue;
        }
        if (++i >= pattern.size()) return false;
        bool added = true;
        switch (pattern[i]) {
            case '%': shape.parts.push_back({Field::Literal, '%'}); break;
            case 'd': added = add(Field::Day); break;
            case 'm': added = add(Field::Month); break;
            case 'H': added = add(Field::Hour); break;
            case 'I': added = add(Field::TwelveHour); break;
            case 'M': added = add(Field::Minute); break;
            case 'S': added = add(Field::Second); break;
            case 'p': added = !clock.am.empty() && !clock.pm.empty() && add(Field::HalfOfDay); break;
            case 'T': added = AddToShape(shape, "%H:%M:%S", clock); break;
            case 'R': added = AddToShape(shape, "%H:%M", clock); break;
            case 'r': added = AddToShape(shape, TwelveHourFormat(clock), clock); break;
            default: added = false;
        }
        if (!added) return false;
    }
    return true;
}

// The shape of a date as the writer writes it, or of a date, a blank and a
// time. Only a shape that names the day, the month and the year, and the
// hour (of one clock) and the minute of a time, is usable.
WrittenShape ShapeOf(const std::string& writeDate, const std::string* writeTime, const TwelveHourClock& clock) {
    using Field = WrittenShape::Field;
    WrittenShape shape;
    bool added = AddToShape(shape, writeDate, clock);
    if (added && writeTime != nullptr) {
        shape.parts.push_back({Field::Literal, ' '});
        added = AddToShape(shape, *writeTime, clock);
    }
    const bool date = shape.Holds(Field::Day) && shape.Holds(Field::Month) && shape.Holds(Field::Year);
    const bool twelveHour = shape.Holds(Field::TwelveHour) && shape.Holds(Field::HalfOfDay);
    const bool hours = shape.Holds(Field::Hour) ? !shape.Holds(Field::TwelveHour) && !shape.Holds(Field::HalfOfDay) : twelveHour;
    const bool time = hours && shape.Holds(Field::Minute);
    shape.usable = added && date && (writeTime == nullptr ? !shape.Holds(Field::Hour) && !shape.Holds(Field::TwelveHour) : time);
    return shape;
}

struct PreparedPatterns {
    DateTimeFormats formats;
    TwelveHourClock clock;
    std::string writeDate, writeTime;
    std::string readDateTimeFull, readDateTimeTwoDigit;  // date, a blank, time
    std::string readDateFull, readDateTwoDigit, readTime;
    bool numericDate = false, numericTime = false;
    WrittenShape writtenDateTime, writtenDate;
};

void Fill(PreparedPatterns& prepared, const DateTimeFormats& formats) {
    prepared.formats = formats;
    prepared.clock = LocaleClock();
    const TwelveHourClock& clock = prepared.clock;
    prepared.writeDate = RewritePattern(formats.date, YearStyle::Written, clock);
    prepared.writeTime = RewritePattern(formats.time, YearStyle::Written, clock);
    prepared.readDateFull = RewritePattern(formats.date, YearStyle::Full, clock);
    prepared.readDateTwoDigit = RewritePattern(formats.date, YearStyle::TwoDigit, clock);
    prepared.readTime = RewritePattern(formats.time, YearStyle::Full, clock);
    prepared.readDateTimeFull = prepared.readDateFull + ' ' + prepared.readTime;
    prepared.readDateTimeTwoDigit = prepared.readDateTwoDigit + ' ' + prepared.readTime;
    prepared.numericDate = IsNumericPattern(prepared.readDateFull, clock);
    prepared.numericTime = IsNumericPattern(prepared.readTime, clock);
    prepared.writtenDateTime = ShapeOf(prepared.writeDate, &prepared.writeTime, clock);
    prepared.writtenDate = ShapeOf(prepared.writeDate, nullptr, clock);
}

const PreparedPatterns& Prepare(const DateTimeFormats& formats) {
    // The same formats come again and again (one locale per run); keep the
    // rewritten patterns of the last ones.
    thread_local PreparedPatterns cache;
    thread_local bool filled = false;
    if (!filled || cache.formats.date != formats.date || cache.formats.time != formats.time || !IsLocaleClock(cache.clock))
        Fill(cache, formats);
    filled = true;
    return cache;
}

// The patterns of the locale in use. A plan's load or save reads or writes
// two dates a task: the locale's texts are told apart by where they lie
// (they stay in place while the locale is in use) rather than compared each
// time.
const PreparedPatterns& PrepareForLocale() {
    using Texts = std::array<const char*, 5>;
    const Texts texts{nl_langinfo(D_FMT), nl_langinfo(T_FMT), nl_langinfo(AM_STR), nl_langinfo(PM_STR),
                      nl_langinfo(T_FMT_AMPM)};
    thread_local PreparedPatterns prepared;
    thread_local Texts preparedFor{};
    if (texts != preparedFor) {
        Fill(prepared, {texts[0], texts[1]});
        preparedFor = texts;
    }
    return prepared;
}

std::tm ToTm(const CivilDateTime& v) {
    using namespace std::chrono;
    std::tm tm = TmOfCivil(v);
    const year_month_day date{year{v.year}, month{static_cast<unsigned>(v.month)}, day{static_cast<unsigned>(v.day)}};
    const sys_days days{date};
    tm.tm_wday = static_cast<int>(weekday{days}.c_encoding());
    tm.tm_yday = static_cast<int>((days - sys_days{year{v.year} / January / 1}).count());
    tm.tm_isdst = -1;
    return tm;
}

std::string Strftime(const std::string& pattern, const std::tm& tm) {
    std::string out(64, '\0');
    for (;;) {
        std::size_t length = std::strftime(out.data(), out.size(), pattern.c_str(), &tm);
        if (length > 0 || out.size() >= 4096) {
            out.resize(length);
            return out;
        }
        out.resize(out.size() * 2);
    }
}

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Past the locale's text for the half of the day at text, without regard to
// case, AM tried first; nullptr when neither is there.
const char* ReadHalfOfDay(const char* text, const TwelveHourClock& clock, bool& pm) {
    for (const std::string* half : {&clock.am, &clock.pm}) {
        if (strncasecmp(text, half->c_str(), half->size()) == 0) {
            pm = half == &clock.pm;
            return text + half->size();
        }
    }
    return nullptr;
}

// strptime for a pattern of numbers, the half of the day and literal text,
// without its look-ups of the locale, and with its rules: a blank in the
// pattern matches any run of blanks, none included; a number may follow
// blanks and has at most its field's digits; an hour of the 12-hour clock
// is 1 to 12, and the afternoon counts only with it; other text must match
// exactly. Returns the end of what was read, or nullptr.
const char* ReadNumbers(const char* text, const char* pattern, std::tm& tm, const TwelveHourClock& clock) {
    bool twelveHour = false;
    bool pm = false;
    while (*pattern != '\0') {
        if (IsBlank(*pattern)) {
            while (IsBlank(*text)) ++text;
            ++pattern;
            continue;
        }
        if (*pattern != '%' || pattern[1] == '%') {
            if (*pattern == '%') ++pattern;
            if (*text++ != *pattern++) return nullptr;
            continue;
        }
        const char spec = pattern[1];
        pattern += 2;
        if (spec == 'p') {
            text = ReadHalfOfDay(text, clock, pm);
            if (text == nullptr) return nullptr;
            continue;
        }
        while (IsBlank(*text)) ++text;
        int value = 0, digits = 0;
        const int maxDigits = spec == 'Y' ? 4 : 2;
        for (; digits < maxDigits && *text >= '0' && *text <= '9'; ++digits) value = value * 10 + (*text++ - '0');
        if (digits == 0) return nullptr;
        switch (spec) {
            case 'd': case 'e': if (value < 1 || value > 31) return nullptr; tm.tm_mday = value; break;
            case 'm': if (value < 1 || value > 12) return nullptr; tm.tm_mon = value - 1; break;
            case 'Y': tm.tm_year = value - 1900; break;
            case 'y': tm.tm_year = value >= 69 ? value : value + 100; break;  // strptime's century window
            case 'H': if (value > 23) return nullptr; tm.tm_hour = value; twelveHour = false; break;
            case 'I': if (value < 1 || value > 12) return nullptr; tm.tm_hour = value % 12; twelveHour = true; break;
            case 'M': if (value > 59) return nullptr; tm.tm_min = value; break;
            case 'S': if (value > 61) return nullptr; tm.tm_sec = value; break;
            default: return nullptr;
        }
    }
    if (twelveHour && pm) tm.tm_hour += 12;
    return text;
}

// The pattern over the whole text: only blanks may follow what it read.
bool ReadWhole(const char* text, const std::string& pattern, bool numeric, const TwelveHourClock& clock, std::tm& tm) {
    tm = std::tm{};
    tm.tm_mday = 1;
    const char* end = numeric ? ReadNumbers(text, pattern.c_str(), tm, clock) : strptime(text, pattern.c_str(), &tm);
    if (end == nullptr) return false;
    while (IsBlank(*end)) ++end;
    return *end == '\0';
}

// A date pattern tried with the full year first (what the writer writes);
// a year of one or two digits is then read again with the century window.
bool ReadDate(const char* text, const std::string& fullYear, const std::string& twoDigitYear, bool numeric,
              const TwelveHourClock& clock, std::tm& tm) {
    if (!ReadWhole(text, fullYear, numeric, clock, tm)) return false;
    if (tm.tm_year + 1900 < 100) {
        std::tm windowed{};
        if (ReadWhole(text, twoDigitYear, numeric, clock, windowed)) tm = windowed;
    }
    return true;
}

CivilDateTime FromTm(const std::tm& tm) {
    CivilDateTime v;
    v.year = tm.tm_year + 1900;
    v.month = tm.tm_mon + 1;
    v.day = tm.tm_mday;
    v.hour = tm.tm_hour;
    v.minute = tm.tm_min;
    v.second = tm.tm_sec;
    return v;
}


}  // namespace

namespace {

std::string WritePrepared(const CivilDateTime& value, bool withTime, const PreparedPatterns& patterns) {
    const std::tm tm = ToTm(value);
    std::string text = Strftime(patterns.writeDate, tm);
    if (withTime) text += ' ' + Strftime(patterns.writeTime, tm);
    return text;
}

}  // namespace

std::string FormatDateTime(const CivilDateTime& value, bool withTime, const DateTimeFormats& formats) {
    return WritePrepared(value, withTime, Prepare(formats));
}

namespace {

// The text exactly as the writer writes it in shape, read without the
// patterns: nothing when it is not, and also when the patterns might read it
// otherwise (a year below 100, which they take again with the century
// window) or not at all (a value out of range), which they then decide.
// Where this reads a text, the patterns read the same.
std::optional<ParsedDateTime> ReadWrittenShape(const char* text, const WrittenShape& shape,
                                               const TwelveHourClock& clock) {
    using Field = WrittenShape::Field;
    if (!shape.usable) return std::nullopt;
    CivilDateTime value;
    bool pm = false;
    for (const WrittenShape::Part& part : shape.parts) {
        if (part.field == Field::Literal) {
            if (*text++ != part.literal) return std::nullopt;
            continue;
        }
        if (part.field == Field::HalfOfDay) {
            text = ReadHalfOfDay(text, clock, pm);
            if (text == nullptr) return std::nullopt;
            continue;
        }
        const int digits = part.field == Field::Year ? 4 : 2;
        int number = 0;
        for (int i = 0; i < digits; ++i, ++text) {
            if (*text < '0' || *text > '9') return std::nullopt;
            number = number * 10 + (*text - '0');
        }
        switch (part.field) {
            case Field::Day: value.day = number; break;
            case Field::Month: value.month = number; break;
            case Field::Year: value.year = number; break;
            case Field::Hour: value.hour = number; break;
            case Field::TwelveHour:
                if (number < 1 || number > 12) return std::nullopt;
                value.hour = number % 12;
                break;
            case Field::Minute: value.minute = number; break;
            case Field::Second: value.second = number; break;
            case Field::HalfOfDay:
            case Field::Literal: break;
        }
    }
    if (*text != '\0' || value.year < 100) return std::nullopt;
    if (pm) value.hour += 12;
    if (!IsValidCivilDateTime(value)) return std::nullopt;
    ParsedDateTime parsed;
    parsed.value = value;
    parsed.hasDate = true;
    parsed.hasTime = shape.Holds(Field::Hour) || shape.Holds(Field::TwelveHour);
    return parsed;
}

std::optional<ParsedDateTime> ReadByPatterns(const std::string& raw, const PreparedPatterns& p) {
    const char* text = raw.c_str();
    while (IsBlank(*text)) ++text;
    if (*text == '\0') return std::nullopt;
    ParsedDateTime parsed;
    std::tm tm{};
    if (ReadDate(text, p.readDateTimeFull, p.readDateTimeTwoDigit, p.numericDate && p.numericTime, p.clock, tm)) {
        parsed.hasDate = parsed.hasTime = true;
    } else if (ReadDate(text, p.readDateFull, p.readDateTwoDigit, p.numericDate, p.clock, tm)) {
        parsed.hasDate = true;
    } else if (ReadWhole(text, p.readTime, p.numericTime, p.clock, tm)) {
        parsed.hasTime = true;
    } else {
        return std::nullopt;
    }
    parsed.value = FromTm(tm);
    if (!parsed.hasDate) parsed.value.year = parsed.value.month = parsed.value.day = 1;
    if (!IsValidCivilDateTime(parsed.value)) return std::nullopt;
    return parsed;
}

// A plan's dates are read back in the form they were written in, which is
// read first without the patterns.
std::optional<ParsedDateTime> ReadPrepared(const std::string& text, const PreparedPatterns& p) {
    if (auto written = ReadWrittenShape(text.c_str(), p.writtenDateTime, p.clock)) return written;
    if (auto written = ReadWrittenShape(text.c_str(), p.writtenDate, p.clock)) return written;
    return ReadByPatterns(text, p);
}

std::optional<ParsedDateTime> ReadInLocaleFormat(const std::string& text) { return ReadPrepared(text, PrepareForLocale()); }

std::string WriteInLocaleFormat(const CivilDateTime& value, bool withTime) {
    return WritePrepared(value, withTime, PrepareForLocale());
}

}  // namespace

std::optional<ParsedDateTime> ParseDateTime(const std::string& text, const DateTimeFormats& formats) {
    return ReadPrepared(text, Prepare(formats));
}

std::optional<ParsedDateTime> ParseDateTimeByPatterns(const std::string& text, const DateTimeFormats& formats) {
    return ReadByPatterns(text, Prepare(formats));
}

}  // namespace posix

CivilDateTime LocalNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // Loading a plan asks for the time twice per task: convert each second
    // to local time once.
    thread_local time_t convertedSecond = -1;
    thread_local std::tm local{};
    if (now.tv_sec != convertedSecond) {
        localtime_r(&now.tv_sec, &local);
        convertedSecond = now.tv_sec;
    }
    CivilDateTime v = posix::FromTm(local);
    v.second = std::min(v.second, 59);  // a leap second
    v.millisecond = static_cast<int>(now.tv_nsec / 1000000);
    return v;
}

std::string FormatLocalDateTime(const CivilDateTime& value, bool withTime) {
    return posix::WriteInLocaleFormat(value, withTime);
}

std::optional<ParsedDateTime> ParseLocalDateTime(const std::string& text) {
    return ParseInFormatOrUnambiguous(text, [](const std::string& t) { return posix::ReadInLocaleFormat(t); });
}

struct LocalDateTimeReader::WrittenShapes {
    posix::TwelveHourClock clock;
    posix::WrittenShape dateTime, date;
};

LocalDateTimeReader::LocalDateTimeReader() {
    const posix::PreparedPatterns& prepared = posix::PrepareForLocale();
    shapes_ = std::make_unique<const WrittenShapes>(WrittenShapes{prepared.clock, prepared.writtenDateTime, prepared.writtenDate});
}

LocalDateTimeReader::~LocalDateTimeReader() = default;
LocalDateTimeReader::LocalDateTimeReader(LocalDateTimeReader&&) noexcept = default;
LocalDateTimeReader& LocalDateTimeReader::operator=(LocalDateTimeReader&&) noexcept = default;

std::optional<ParsedDateTime> LocalDateTimeReader::Read(const char* text) const {
    if (auto written = posix::ReadWrittenShape(text, shapes_->dateTime, shapes_->clock)) return written;
    if (auto written = posix::ReadWrittenShape(text, shapes_->date, shapes_->clock)) return written;
    return ParseLocalDateTime(text);
}

}  // namespace platform
