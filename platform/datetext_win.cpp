/*
 * Writes date-times through the system's date and time formatting in the locale's short date and
 * time pictures, and reads them with the locale's formats before the unambiguous forms. The
 * locale's formats come from CurrentFormats on each call. LocalDateTimeReader only forwards to
 * ParseLocalDateTime.
 */
#include <windows.h>

#include "datetext.h"
#include "datetext_locale_win.h"
#include "datetext_unambiguous.h"
#include "widetext_win.h"

namespace platform {
namespace win {
namespace {

// The Gregorian calendar repeats every 400 years, weekdays included, and the
// system formats only years from 1601: an earlier date is formatted as the
// same day 1600 years later, its year text being written by us anyway.
constexpr int kFirstFormattableYear = 1601;
// 1600 years is four 400-year cycles, so 14 March 0425 is formatted as 14 March 2025, which falls
// on the same weekday.
constexpr int kCalendarCycleYears = 1600;

SYSTEMTIME ToSystemTime(const CivilDateTime& value) {
    SYSTEMTIME time{};
    const int year = value.year < kFirstFormattableYear ? value.year + kCalendarCycleYears : value.year;
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(value.month);
    time.wDay = static_cast<WORD>(value.day);
    time.wHour = static_cast<WORD>(value.hour);
    time.wMinute = static_cast<WORD>(value.minute);
    time.wSecond = static_cast<WORD>(value.second);
    time.wMilliseconds = static_cast<WORD>(value.millisecond);
    return time;
}

// At least four digits, so that no year is taken for a two-digit one.
std::wstring FullYearText(int year) {
    std::wstring text = std::to_wstring(year);
    // For example, 42 becomes "0042"; 2026 is left as it is.
    if (text.size() < 4) text.insert(0, 4 - text.size(), L'0');
    return text;
}

std::wstring Formatted(int (*format)(LPCWSTR, DWORD, const SYSTEMTIME*, LPCWSTR, LPWSTR, int),
                       const wchar_t* locale, const SYSTEMTIME& time, const wchar_t* picture) {
    // The first call, with no buffer, returns the length needed including the terminating null; a
    // result of 0 gives an empty text.
    const int length = format(locale, 0, &time, picture, nullptr, 0);
    if (length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    format(locale, 0, &time, picture, text.data(), length);
    // This drops the terminating null.
    text.resize(static_cast<std::size_t>(length - 1));
    return text;
}

// These give both system calls one signature so that Formatted can serve either; the calendar
// argument of GetDateFormatEx is passed as null.
int DateFormat(LPCWSTR locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR picture, LPWSTR out, int size) {
    return GetDateFormatEx(locale, flags, time, picture, out, size, nullptr);
}

int TimeFormat(LPCWSTR locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR picture, LPWSTR out, int size) {
    return GetTimeFormatEx(locale, flags, time, picture, out, size);
}

}  // namespace

std::string FormatDateTime(const CivilDateTime& value, bool withTime, const LocaleFormats& formats) {
    const SYSTEMTIME time = ToSystemTime(value);
    // The picture is given value.year itself, not the shifted year held in time, so a year below
    // 1601 is written as it really is.
    const std::wstring datePicture = WithLiteralYear(formats.shortDate, FullYearText(value.year));
    std::wstring text = Formatted(DateFormat, formats.Locale(), time, datePicture.c_str());
    if (withTime) text += L' ' + Formatted(TimeFormat, formats.Locale(), time, formats.time.c_str());
    return Utf8FromWide(text);
}

}  // namespace win

CivilDateTime LocalNow() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

std::string FormatLocalDateTime(const CivilDateTime& value, bool withTime) {
    return win::FormatDateTime(value, withTime, *win::CurrentFormats(LOCALE_NAME_USER_DEFAULT));
}

std::optional<ParsedDateTime> ParseLocalDateTime(const std::string& text) {
    // Holding the shared_ptr keeps these formats alive while the lambda reads through a reference
    // to it.
    const std::shared_ptr<const win::LocaleFormats> formats = win::CurrentFormats(LOCALE_NAME_USER_DEFAULT);
    return ParseInFormatOrUnambiguous(text, [&](const std::string& t) { return win::ParseDateTime(t, *formats); });
}

// The system's formats are kept by CurrentFormats already: nothing to hold.
struct LocalDateTimeReader::WrittenShapes {};

LocalDateTimeReader::LocalDateTimeReader() = default;
LocalDateTimeReader::~LocalDateTimeReader() = default;
LocalDateTimeReader::LocalDateTimeReader(LocalDateTimeReader&&) noexcept = default;
LocalDateTimeReader& LocalDateTimeReader::operator=(LocalDateTimeReader&&) noexcept = default;

std::optional<ParsedDateTime> LocalDateTimeReader::Read(const char* text) const { return ParseLocalDateTime(text); }

}  // namespace platform
