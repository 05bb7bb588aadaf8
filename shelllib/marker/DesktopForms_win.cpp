#include "DesktopForms.h"

namespace fennquill {

// Explorer reads desktop.ini alone.
void ShowStatusPicture(const std::string&, const std::string&) {}

void RemoveStatusPicture(const std::string&) {}

}  // namespace fennquill
