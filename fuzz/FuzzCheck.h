#pragma once
// What a fuzz target promises beyond "does not crash". A broken promise ends
// the run the way a crash does, so that libFuzzer keeps the input that broke
// it and a replay of that input fails.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fq::fuzz {

inline void Require(bool holds, const std::string& promise) {
    if (holds) return;
    std::fprintf(stderr, "Promise broken: %s\n", promise.c_str());
    std::abort();
}

}  // namespace fq::fuzz
