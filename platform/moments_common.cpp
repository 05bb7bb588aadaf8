/*
 * Converts between std::tm and CivilDateTime, which differ only in tm counting years from 1900 and
 * months from 0.
 */
#include "moments.h"

#include "moments_tm.h"

namespace platform {

CivilDateTime CivilOfTm(const std::tm& fields) {
    return CivilDateTime{fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
                         fields.tm_hour,        fields.tm_min,     fields.tm_sec};
}

std::tm TmOfCivil(const CivilDateTime& civil) {
    // Zeroed, so the fields CivilDateTime lacks, such as tm_isdst, start at 0.
    std::tm fields{};
    fields.tm_year = civil.year - 1900;
    fields.tm_mon = civil.month - 1;
    fields.tm_mday = civil.day;
    fields.tm_hour = civil.hour;
    fields.tm_min = civil.minute;
    fields.tm_sec = civil.second;
    return fields;
}

}  // namespace platform
