#pragma once
// A rule's text read and written by libical.
#include <libical/ical.h>

#include <optional>
#include <string>

namespace fq::recurrence {

// Nothing when libical does not read the text as a rule.
std::optional<icalrecurrencetype> ReadRule(const std::string& text);
std::string RuleTextOf(icalrecurrencetype rule);

}  // namespace fq::recurrence
