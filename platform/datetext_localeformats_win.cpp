/*
 * Gathers what reading and writing dates need from a Windows locale: the short date and time
 * pictures with their split tokens, month and day names, AM and PM marks, era names and the
 * two-digit year window. CurrentFormats keeps one process-wide cache, keyed by locale name and
 * both pictures, and rebuilds it whenever any of them changes. FormatsWithPictures builds the same
 * record from pictures the caller gives, without the cache.
 */
#include "datetext_localeformats_win.h"

#include <windows.h>

#include <memory>
#include <mutex>
#include <utility>

namespace platform::win {
namespace {

// The first call asks only for the length, which counts the terminating zero; the second fills the
// buffer. A failed lookup gives an empty text.
std::wstring LocaleText(const wchar_t* locale, LCTYPE type) {
    const int length = GetLocaleInfoEx(locale, type, nullptr, 0);
    if (length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    GetLocaleInfoEx(locale, type, text.data(), length);
    text.resize(static_cast<std::size_t>(length - 1));  // the terminating zero
    return text;
}

// Keeps names non-empty and unique in the order added, so a genitive month name equal to the plain
// one is listed once.
void AddName(std::vector<std::wstring>& names, std::wstring name) {
    if (name.empty()) return;
    for (const std::wstring& known : names)
        if (known == name) return;
    names.push_back(std::move(name));
}

int TwoDigitYearMax(const wchar_t* locale) {
    DWORD value = 0;
    // Falls back to 2049 when the query fails or gives a year outside 99 to 9999; with 2049,
    // two-digit years run from 1950 to 2049.
    if (GetCalendarInfoEx(locale, CAL_GREGORIAN, nullptr, CAL_ITWODIGITYEARMAX | CAL_RETURN_NUMBER, nullptr, 0,
                          &value) == 0 ||
        value < 99 || value > 9999)
        return 2049;
    return static_cast<int>(value);
}

// The era of the present day, as the pictures "g" and "gg" write it.
std::vector<std::wstring> EraNames(const wchar_t* locale) {
    SYSTEMTIME any{};
    any.wYear = 2000;
    any.wMonth = 1;
    any.wDay = 1;
    std::vector<std::wstring> names;
    for (const wchar_t* picture : {L"g", L"gg"}) {
        // GetDateFormatEx returns 0 when the era does not fit in 80 characters, and that picture's
        // name is then skipped.
        wchar_t era[80] = {};
        if (GetDateFormatEx(locale, 0, &any, picture, era, 80, nullptr) > 0) AddName(names, era);
    }
    return names;
}

// Needs shortDate and time already set, since the tokens are split from them; name lists are
// cleared first, so a record can be filled again.
void Fill(LocaleFormats& formats, const wchar_t* locale) {
    formats.localeName = locale ? locale : L"";
    formats.dateTokens = SplitPicture(formats.shortDate, PictureKind::Date);
    formats.timeTokens = SplitPicture(formats.time, PictureKind::Time);
    // The month, abbreviated month and day constants each run in a row, so adding the index picks
    // the month; the genitive flag adds the forms some languages use inside a date.
    for (LCTYPE month = 0; month < 12; ++month) {
        std::vector<std::wstring>& names = formats.monthNames[month];
        names.clear();
        AddName(names, LocaleText(locale, LOCALE_SMONTHNAME1 + month));
        AddName(names, LocaleText(locale, LOCALE_SABBREVMONTHNAME1 + month));
        AddName(names, LocaleText(locale, (LOCALE_SMONTHNAME1 + month) | LOCALE_RETURN_GENITIVE_NAMES));
        AddName(names, LocaleText(locale, (LOCALE_SABBREVMONTHNAME1 + month) | LOCALE_RETURN_GENITIVE_NAMES));
    }
    formats.dayNames.clear();
    for (LCTYPE day = 0; day < 7; ++day) {
        AddName(formats.dayNames, LocaleText(locale, LOCALE_SDAYNAME1 + day));
        AddName(formats.dayNames, LocaleText(locale, LOCALE_SABBREVDAYNAME1 + day));
    }
    formats.am = LocaleText(locale, LOCALE_S1159);
    formats.pm = LocaleText(locale, LOCALE_S2359);
    formats.eraNames = EraNames(locale);
    formats.twoDigitYearMax = TwoDigitYearMax(locale);
}

}  // namespace

// One cache for the process, not one per thread: built with MinGW, a
// thread_local object with a destructor made a thread that had used it
// fault as it ended (a plan's reading thread, now and then).
std::shared_ptr<const LocaleFormats> CurrentFormats(const wchar_t* locale) {
    // The pictures are read before the lock and compared with the cache's, so a changed user
    // format builds a new record.
    std::wstring shortDate = LocaleText(locale, LOCALE_SSHORTDATE);
    std::wstring time = LocaleText(locale, LOCALE_STIMEFORMAT);
    const std::wstring localeName = locale != nullptr ? locale : L"";
    static std::mutex mutex;
    static std::shared_ptr<const LocaleFormats> cache;
    const std::lock_guard lock(mutex);
    // A caller still holding an older record keeps it alive after the cache moves on.
    if (cache && cache->localeName == localeName && cache->shortDate == shortDate && cache->time == time) return cache;
    auto formats = std::make_shared<LocaleFormats>();
    formats->shortDate = std::move(shortDate);
    formats->time = std::move(time);
    Fill(*formats, locale);
    cache = std::move(formats);
    return cache;
}

LocaleFormats FormatsWithPictures(const wchar_t* locale, const std::wstring& shortDate, const std::wstring& time) {
    LocaleFormats formats;
    formats.shortDate = shortDate;
    formats.time = time;
    Fill(formats, locale);
    return formats;
}

}  // namespace platform::win
