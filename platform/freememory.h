#pragma once
// Memory the program freed but the C library's allocator kept, given back
// to the system. A large read that built much and freed much on two threads
// leaves free blocks in each thread's heap, which what is built later on
// one thread cannot all reuse.
namespace platform {

void GiveBackFreeMemory();

}  // namespace platform
