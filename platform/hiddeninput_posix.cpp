/*
 * Clears ECHO in the terminal settings of standard input, and restores the saved copy only when
 * that change succeeded. TCSAFLUSH drops any typed input not yet read at each change.
 */
#include "hiddeninput.h"

#include <termios.h>
#include <unistd.h>

namespace platform {

struct HiddenInput::Saved {
    termios settings;
};

HiddenInput::HiddenInput() {
    termios settings{};
    if (isatty(STDIN_FILENO) == 0 || tcgetattr(STDIN_FILENO, &settings) != 0) return;
    termios hidden = settings;
    hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden) != 0) return;
    saved_ = std::make_unique<Saved>(Saved{settings});
}

HiddenInput::~HiddenInput() {
    if (saved_) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_->settings);
}

}  // namespace platform
