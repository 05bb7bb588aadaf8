/*
 * Opens Software\Fennquill with CreateIfMissing, so the key exists afterwards; nothing is read.
 */
#include "ProductKey.h"

#include "registry.h"

namespace fennquill {

void CreateProductKeyWhereHarmless() {
    const platform::RegistryKey product("Software\\Fennquill", platform::RegistryKey::Opening::CreateIfMissing);
}

}  // namespace fennquill
