#include "ProductKey.h"

namespace fennquill {

// Nothing: reading creates nothing in the registry file (see ProductKey.h).
void CreateProductKeyWhereHarmless() {}

}  // namespace fennquill
