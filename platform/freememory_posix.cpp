/*
 * Calls glibc's malloc_trim, and does nothing with other C libraries.
 */
#include "freememory.h"

#include <malloc.h>

namespace platform {

void GiveBackFreeMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace platform
