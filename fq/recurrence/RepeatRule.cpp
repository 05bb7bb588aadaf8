/*
 * Translates between RepeatRule, in the dialog's terms, and libical's recurrence structure, in
 * both directions. RuleText fills a cleared structure and has libical write it as text.
 * RepeatRuleOf has libical read the text and refuses any part the dialog cannot show. Each BY list
 * in libical's structure ends at the array-max sentinel, which Listed and IsEmpty rely on.
 */
#include "RepeatRule.h"

#include <span>

#include "FloatingTimes.h"
#include "IcalRules.h"

namespace fq::recurrence {
namespace {

// This sentinel value ends each BY list in libical's structure.
constexpr short kEnd = ICAL_RECURRENCE_ARRAY_MAX;

// libical's weekdays in the order of RepeatRule::weekdays.
constexpr icalrecurrencetype_weekday kWeekdays[] = {ICAL_MONDAY_WEEKDAY,   ICAL_TUESDAY_WEEKDAY, ICAL_WEDNESDAY_WEEKDAY,
                                                    ICAL_THURSDAY_WEEKDAY, ICAL_FRIDAY_WEEKDAY,  ICAL_SATURDAY_WEEKDAY,
                                                    ICAL_SUNDAY_WEEKDAY};

constexpr std::pair<Frequency, icalrecurrencetype_frequency> kFrequencies[] = {
    {Frequency::Daily, ICAL_DAILY_RECURRENCE},
    {Frequency::Weekly, ICAL_WEEKLY_RECURRENCE},
    {Frequency::Monthly, ICAL_MONTHLY_RECURRENCE},
    {Frequency::Yearly, ICAL_YEARLY_RECURRENCE},
};

bool IsEmpty(std::span<const short> list) { return list.empty() || list.front() == kEnd; }

// Takes the entries before the first sentinel; a full array without a sentinel is taken whole.
std::span<const short> Listed(std::span<const short> list) {
    std::size_t count = 0;
    while (count < list.size() && list[count] != kEnd) ++count;
    return list.first(count);
}

std::optional<Frequency> FrequencyOf(icalrecurrencetype_frequency frequency) {
    for (const auto& [ours, libicals] : kFrequencies)
        if (libicals == frequency) return ours;
    return std::nullopt;
}

icalrecurrencetype_frequency LibicalFrequency(Frequency frequency) {
    for (const auto& [ours, libicals] : kFrequencies)
        if (ours == frequency) return libicals;
    return ICAL_NO_RECURRENCE;
}

// Parts these terms do not have.
bool HasOtherParts(const icalrecurrencetype& rule) {
    // A WKST other than Monday, an RSCALE or a SKIP also count as other parts; BYDAY and
    // BYMONTHDAY are checked separately by RepeatRuleOf.
    return !IsEmpty(rule.by_second) || !IsEmpty(rule.by_minute) || !IsEmpty(rule.by_hour) ||
           !IsEmpty(rule.by_year_day) || !IsEmpty(rule.by_week_no) || !IsEmpty(rule.by_month) ||
           !IsEmpty(rule.by_set_pos) || rule.week_start != ICAL_MONDAY_WEEKDAY || rule.rscale != nullptr ||
           rule.skip != ICAL_SKIP_OMIT;
}

bool ReadWeekdays(const icalrecurrencetype& rule, RepeatRule& result) {
    for (const short day : Listed(rule.by_day)) {
        // A BYDAY with a position, such as the second Monday, is refused.
        if (icalrecurrencetype_day_position(day) != 0) return false;
        const icalrecurrencetype_weekday weekday = icalrecurrencetype_day_day_of_week(day);
        bool known = false;
        for (std::size_t i = 0; i < std::size(kWeekdays); ++i) {
            if (kWeekdays[i] != weekday) continue;
            result.weekdays[i] = true;
            known = true;
        }
        // A weekday missing from kWeekdays makes the whole rule unreadable in these terms.
        if (!known) return false;
    }
    return true;
}

bool ReadMonthDay(const icalrecurrencetype& rule, RepeatRule& result) {
    const std::span<const short> days = Listed(rule.by_month_day);
    if (days.empty()) return true;
    // Only a single day from 1 to 31 is accepted; a negative day counted from the month's end, or
    // several days, is refused.
    if (days.size() != 1 || days.front() < 1 || days.front() > 31) return false;
    result.monthDay = days.front();
    return true;
}

void WriteWeekdays(const RepeatRule& rule, icalrecurrencetype& result) {
    std::size_t listed = 0;
    // Days go in Monday first; with none chosen, only the sentinel is written.
    for (std::size_t i = 0; i < std::size(kWeekdays); ++i)
        if (rule.weekdays[i]) result.by_day[listed++] = static_cast<short>(kWeekdays[i]);
    result.by_day[listed] = kEnd;
}

}  // namespace

std::string RuleText(const RepeatRule& rule) {
    icalrecurrencetype result;
    // Clearing first leaves every list empty, so parts not set here are not written.
    icalrecurrencetype_clear(&result);
    result.freq = LibicalFrequency(rule.frequency);
    result.interval = static_cast<short>(rule.interval);
    if (rule.frequency == Frequency::Weekly) WriteWeekdays(rule, result);
    if (rule.frequency == Frequency::Monthly && rule.monthDay > 0) {
        result.by_month_day[0] = static_cast<short>(rule.monthDay);
        result.by_month_day[1] = kEnd;
    }
    if (rule.ending == Ending::OnDate) {
        platform::CivilDateTime lastMoment = rule.until;
        // Setting 23:59:59 lets an occurrence starting at any time on the last day still fall
        // inside UNTIL; RepeatRuleOf resets the time to midnight.
        lastMoment.hour = 23, lastMoment.minute = 59, lastMoment.second = 59;
        result.until = FloatingTime(lastMoment);
    }
    // Ending::Never writes neither UNTIL nor COUNT.
    if (rule.ending == Ending::AfterCount) result.count = rule.count;
    return RuleTextOf(result);
}

std::optional<RepeatRule> RepeatRuleOf(const std::string& text) {
    const std::optional<icalrecurrencetype> rule = ReadRule(text);
    if (!rule || HasOtherParts(*rule)) return std::nullopt;
    const std::optional<Frequency> frequency = FrequencyOf(rule->freq);
    if (!frequency) return std::nullopt;
    RepeatRule result;
    result.frequency = *frequency;
    result.interval = rule->interval;
    // BYDAY is accepted only with WEEKLY and only with plain weekdays.
    if (!IsEmpty(rule->by_day) && (*frequency != Frequency::Weekly || !ReadWeekdays(*rule, result))) return std::nullopt;
    // BYMONTHDAY is accepted only with MONTHLY.
    if (!IsEmpty(rule->by_month_day) && (*frequency != Frequency::Monthly || !ReadMonthDay(*rule, result)))
        return std::nullopt;
    // When a text has both, COUNT takes precedence over UNTIL.
    if (rule->count > 0) {
        result.ending = Ending::AfterCount;
        result.count = rule->count;
    } else if (!icaltime_is_null_time(rule->until)) {
        result.ending = Ending::OnDate;
        result.until = CivilOf(rule->until);
        // For example, 23:59:59 becomes 00:00:00 on the same date, so a rule that is written and
        // then read again compares equal.
        result.until.hour = result.until.minute = result.until.second = 0;
    }
    return result;
}

}  // namespace fq::recurrence
