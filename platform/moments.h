#pragma once
// Moments (seconds since 1970 in UTC) and the civil date-times they name,
// in the local zone or in UTC.
#include <ctime>
#include <optional>

#include "datetext.h"

namespace platform {

// The local date and time of a moment; nothing where the system cannot say.
std::optional<CivilDateTime> LocalCivilOfMoment(std::time_t moment);

// The moment a UTC date and time names (milliseconds dropped).
std::time_t MomentOfUtcCivil(const CivilDateTime& utc);

}  // namespace platform
