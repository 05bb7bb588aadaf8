/*
 * The moment conversions on POSIX, through localtime_r and timegm.
 */
#include "moments.h"

#include "moments_tm.h"

namespace platform {

std::optional<CivilDateTime> LocalCivilOfMoment(std::time_t moment) {
    std::tm local{};
    // A moment localtime_r cannot convert reads as nothing.
    if (localtime_r(&moment, &local) == nullptr) return std::nullopt;
    return CivilOfTm(local);
}

std::time_t MomentOfUtcCivil(const CivilDateTime& utc) {
    std::tm fields = TmOfCivil(utc);
    return timegm(&fields);
}

}  // namespace platform
