/*
 * Accepts exactly 32 characters, each a digit or A–F; lower-case hex fails.
 */
#include "Identifiers.h"

#include <algorithm>

namespace fq::sync {

bool IsPlanIdentifier(std::string_view text) {
    return text.size() == 32 &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

}  // namespace fq::sync
