#pragma once
// The sizes at which the desktop's icon theme holds pictures of fixed size.
#include <array>

namespace fq {

inline constexpr std::array<int, 9> kIconThemeSizes = {16, 22, 24, 32, 48, 64, 96, 128, 256};

}  // namespace fq
