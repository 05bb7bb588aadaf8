#pragma once
// The C library's broken-down time and CivilDateTime, field by field.
#include <ctime>

#include "datetext.h"

namespace platform {

CivilDateTime CivilOfTm(const std::tm& fields);
std::tm TmOfCivil(const CivilDateTime& civil);

}  // namespace platform
