/*
 * The moment conversions on Windows, through localtime_s and _mkgmtime.
 */
#include "moments.h"

#include "moments_tm.h"

namespace platform {

std::optional<CivilDateTime> LocalCivilOfMoment(std::time_t moment) {
    std::tm local{};
    // localtime_s fails with a nonzero error code rather than a null pointer.
    if (localtime_s(&local, &moment) != 0) return std::nullopt;
    return CivilOfTm(local);
}

std::time_t MomentOfUtcCivil(const CivilDateTime& utc) {
    std::tm fields = TmOfCivil(utc);
    return _mkgmtime(&fields);
}

}  // namespace platform
