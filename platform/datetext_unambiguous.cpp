/*
 * Reads date texts whose meaning does not depend on a regional format. A Cursor walks the text
 * forward once. ReadDate tries the possible orders of three numbers and keeps a date only when
 * exactly one valid date results. ReadTime takes an optional 24- or 12-hour time.
 * ParseUnambiguousDateTime joins the two and checks the whole value. ParseInFormatOrUnambiguous
 * turns to this reading only when the format's own reader gives nothing.
 */
#include "datetext_unambiguous.h"

#include <array>

namespace platform {
namespace {

// A number is taken as a year only at exactly this width.
constexpr int kFullYearDigits = 4;

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Upper changes only ASCII letters, so TakeWord's word must be given in capitals to match text in
// any case.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ == text_.size(); }
    // At the end of the text this gives '\0', which no digit test accepts, so digit loops stop
    // there.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

    bool Take(char c) {
        if (AtEnd() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }

    bool TakeOneOf(std::string_view characters, char& taken) {
        if (AtEnd() || characters.find(text_[pos_]) == std::string_view::npos) return false;
        taken = text_[pos_++];
        return true;
    }

    // True when the word is next, in any case; it is passed.
    bool TakeWord(std::string_view word) {
        if (text_.size() - pos_ < word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (Upper(text_[pos_ + i]) != word[i]) return false;
        pos_ += word.size();
        return true;
    }

    // True when at least one blank was passed.
    bool SkipBlanks() {
        const std::size_t start = pos_;
        while (!AtEnd() && IsBlank(text_[pos_])) ++pos_;
        return pos_ > start;
    }

    // Up to maxDigits digits as a number; how many were read.
    int Number(int maxDigits, int& value) {
        int digits = 0;
        value = 0;
        // When no digit is read, this returns 0 and value is left at 0. For "20261" with maxDigits
        // 4, it reads 2026 and leaves "1".
        for (; digits < maxDigits && IsDigit(Peek()); ++digits) value = value * 10 + (text_[pos_++] - '0');
        return digits;
    }

    bool NumberOfDigits(int minDigits, int maxDigits, int& value) { return Number(maxDigits, value) >= minDigits; }

    void SkipDigits() {
        while (IsDigit(Peek())) ++pos_;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Three numbers split by the same separator, in whichever of the orders
// year-month-day, day-month-year and month-day-year alone makes a date.
bool ReadDate(Cursor& cursor, CivilDateTime& value) {
    std::array<int, 3> numbers{};
    std::array<int, 3> digits{};
    char separator = '\0';
    // The first number may have no digits here; neither order accepts that, so such a date is
    // refused below.
    digits[0] = cursor.Number(kFullYearDigits, numbers[0]);
    if (!cursor.TakeOneOf("/.-", separator)) return false;
    digits[1] = cursor.Number(2, numbers[1]);
    if (digits[1] == 0 || !cursor.Take(separator)) return false;
    digits[2] = cursor.Number(kFullYearDigits, numbers[2]);

    // 12/12/2026 is the same date in either order: one reading.
    int readings = 0;
    // This counts distinct valid dates only. For 12/12/2026, both day-month and month-day give
    // 2026-12-12, so the second try is not counted.
    const auto tryOrder = [&](int year, int month, int day) {
        const CivilDateTime date{year, month, day, 0, 0, 0, 0};
        if (!IsValidCivilDateTime(date) || (readings > 0 && date == value)) return;
        ++readings;
        value = date;
    };
    // Only the order year-month-day is tried with the year first. If the last number has three or
    // more digits, neither order applies.
    const bool yearFirst = digits[0] == kFullYearDigits && digits[2] >= 1 && digits[2] <= 2;
    const bool yearLast = digits[2] == kFullYearDigits && digits[0] >= 1 && digits[0] <= 2;
    if (yearFirst) tryOrder(numbers[0], numbers[1], numbers[2]);
    if (yearLast) {
        tryOrder(numbers[2], numbers[1], numbers[0]);
        tryOrder(numbers[2], numbers[0], numbers[1]);
    }
    // For 04/03/2026, both 2026-03-04 and 2026-04-03 are valid, which makes two readings and no
    // date.
    return readings == 1;
}

// AM or PM after a 12-hour time, with or without a blank before it.
bool ReadDesignator(Cursor& cursor, int& hour) {
    const bool morning = cursor.TakeWord("AM");
    if ((!morning && !cursor.TakeWord("PM")) || hour < 1 || hour > 12) return false;
    // For example, 12 AM gives 0, 12 PM gives 12 and 7 PM gives 19. An hour such as 13 with PM is
    // refused.
    hour = hour % 12 + (morning ? 0 : 12);
    return true;
}

bool ReadTime(Cursor& cursor, CivilDateTime& value) {
    // The hour takes one or two digits; minutes and seconds take exactly two. Ranges such as
    // minute 75 are left to the caller's IsValidCivilDateTime.
    if (!cursor.NumberOfDigits(1, 2, value.hour) || !cursor.Take(':') || !cursor.NumberOfDigits(2, 2, value.minute))
        return false;
    if (cursor.Take(':')) {
        if (!cursor.NumberOfDigits(2, 2, value.second)) return false;
        if (cursor.Take('.') || cursor.Take(',')) {
            if (!IsDigit(cursor.Peek())) return false;
            cursor.SkipDigits();
        }
    }
    cursor.SkipBlanks();
    return cursor.AtEnd() || ReadDesignator(cursor, value.hour);
}

}  // namespace

std::optional<ParsedDateTime> ParseUnambiguousDateTime(std::string_view text) {
    Cursor cursor(text);
    ParsedDateTime parsed;
    cursor.SkipBlanks();
    if (!ReadDate(cursor, parsed.value)) return std::nullopt;
    parsed.hasDate = true;
    // 'T' must follow the date directly, and since ReadTime skips no blanks, the hour must follow
    // the T directly. If only blanks follow the date, the result is a date alone with a time of
    // 0:00:00.
    const bool timeMarked = cursor.Take('T') || cursor.Take('t');
    const bool blanks = !timeMarked && cursor.SkipBlanks();
    if (timeMarked || (blanks && !cursor.AtEnd())) {
        if (!ReadTime(cursor, parsed.value)) return std::nullopt;
        parsed.hasTime = true;
        cursor.SkipBlanks();
    }
    if (!cursor.AtEnd() || !IsValidCivilDateTime(parsed.value)) return std::nullopt;
    return parsed;
}

std::optional<ParsedDateTime> ParseInFormatOrUnambiguous(const std::string& text, const DateTextReader& readInFormat) {
    if (auto parsed = readInFormat(text)) return parsed;
    return ParseUnambiguousDateTime(text);
}

}  // namespace platform
