/*
 * Reads RRULE text into libical's structure and writes that structure back as text.
 */
#include "IcalRules.h"

namespace fq::recurrence {

std::optional<icalrecurrencetype> ReadRule(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const icalrecurrencetype rule = icalrecurrencetype_from_string(text.c_str());
    // A parsed rule without a frequency is taken as unreadable text.
    if (rule.freq == ICAL_NO_RECURRENCE) return std::nullopt;
    return rule;
}

std::string RuleTextOf(icalrecurrencetype rule) {
    char* text = icalrecurrencetype_as_string_r(&rule);
    std::string copy = text != nullptr ? text : "";
    // The writer's buffer belongs to the caller, so it is freed once copied.
    icalmemory_free_buffer(text);
    return copy;
}

}  // namespace fq::recurrence
