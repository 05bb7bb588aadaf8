#pragma once
// The password `FQ --sync-settings --password-stdin` takes: one line of
// standard input, never an argument (other users see a program's
// arguments). The line is read only up to a bound, so that a stream without
// end is no danger; a line end of CR LF counts as one.
#include <QString>

#include <cstddef>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

namespace fq {

inline constexpr std::size_t kLongestPassword = 1024;

struct PasswordLine {
    std::optional<QString> password;
    // Why there is none: no line, an empty one, one too long, no UTF-8 text.
    std::string problem;
};

PasswordLine ReadPasswordLine(std::istream& in);

// From standard input; typed at a terminal, after a prompt on prompts and
// without being shown.
PasswordLine ReadPasswordFromStandardInput(std::ostream& prompts);

}  // namespace fq
