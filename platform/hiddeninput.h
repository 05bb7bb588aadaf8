#pragma once
// A password typed at a terminal on standard input, not shown as it is
// typed. Standard input that is no terminal (a pipe, a file) is left alone.
#include <memory>

namespace platform {

// While it lives, the terminal on standard input does not echo what is
// typed; it echoes again as before when it goes.
class HiddenInput {
public:
    HiddenInput();
    ~HiddenInput();
    HiddenInput(const HiddenInput&) = delete;
    HiddenInput& operator=(const HiddenInput&) = delete;

    // Standard input is a terminal whose echo is off now.
    bool AtTerminal() const { return saved_ != nullptr; }

private:
    // The terminal's settings before.
    struct Saved;
    std::unique_ptr<Saved> saved_;
};

}  // namespace platform
