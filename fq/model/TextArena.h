#pragma once
// Texts kept side by side in a few large blocks that never move: copies of
// many small strings without an allocation for each.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace fq {

class TextArena {
public:
    TextArena() = default;
    // The texts kept stay where they are; the arena moved from is empty.
    TextArena(TextArena&& other) noexcept;
    TextArena& operator=(TextArena&& other) noexcept;

    // A copy of text, kept as long as the arena.
    std::string_view Keep(std::string_view text);

private:
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* blockEnd_ = nullptr;
    std::size_t blockRoom_ = 0;
};

}  // namespace fq
