#pragma once
// When a to-do last changed, as the client that wrote it says.
#include <ctime>
#include <optional>
#include <string_view>

namespace fq::sync {

// Its LAST-MODIFIED, else its DTSTAMP; nothing for a to-do that cannot be
// read or says neither.
std::optional<std::time_t> TodoChangedAt(std::string_view text);

}  // namespace fq::sync
