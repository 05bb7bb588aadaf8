#include "hiddeninput.h"

#include <windows.h>

namespace platform {

struct HiddenInput::Saved {
    HANDLE input;
    DWORD mode;
};

HiddenInput::HiddenInput() {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    // GetConsoleMode fails for a pipe or a file: no console to hide from.
    if (input == nullptr || input == INVALID_HANDLE_VALUE || !GetConsoleMode(input, &mode)) return;
    if (!SetConsoleMode(input, mode & ~DWORD{ENABLE_ECHO_INPUT})) return;
    saved_ = std::make_unique<Saved>(Saved{input, mode});
}

HiddenInput::~HiddenInput() {
    if (saved_) SetConsoleMode(saved_->input, saved_->mode);
}

}  // namespace platform
