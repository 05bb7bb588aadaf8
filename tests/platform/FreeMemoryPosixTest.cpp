// Free memory between blocks still in use is given back to the system.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "freememory.h"

namespace platform {
namespace {

long ResidentBytes() {
    long pages = 0;
    long resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return -1;
    const bool read = std::fscanf(statm, "%ld %ld", &pages, &resident) == 2;
    std::fclose(statm);
    return read ? resident * sysconf(_SC_PAGESIZE) : -1;
}

// Small blocks, written to, freed while a block made after them is kept: the
// allocator keeps their memory, which is one free stretch, until told.
TEST(GiveBackFreeMemory, ReturnsAFreeStretchBetweenBlocksInUse) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps freed memory in quarantine";
#endif
    constexpr std::size_t kBlockSize = 256;
    constexpr std::size_t kBlocks = (std::size_t{64} << 20) / kBlockSize;
    std::vector<std::unique_ptr<char[]>> blocks(kBlocks);
    for (auto& block : blocks) {
        block = std::make_unique<char[]>(kBlockSize);
        std::memset(block.get(), 1, kBlockSize);
    }
    const auto kept = std::make_unique<char[]>(kBlockSize);
    blocks.clear();
    blocks.shrink_to_fit();
    const long freed = ResidentBytes();
    GiveBackFreeMemory();
    const long givenBack = ResidentBytes();
    ASSERT_GT(freed, 0);
    EXPECT_LT(givenBack, freed - (32L << 20)) << freed << " bytes resident before, " << givenBack << " after";
}

}  // namespace
}  // namespace platform
