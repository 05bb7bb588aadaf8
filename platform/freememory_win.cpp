/*
 * Calls the C runtime's _heapmin to release unused heap memory.
 */
#include "freememory.h"

#include <malloc.h>

namespace platform {

void GiveBackFreeMemory() { _heapmin(); }

}  // namespace platform
