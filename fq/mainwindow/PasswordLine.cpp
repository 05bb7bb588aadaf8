#include "PasswordLine.h"

#include <iostream>

#include "hiddeninput.h"
#include "utf8.h"

namespace fq {
namespace {

struct Line {
    std::string text;
    bool ended = false;    // by a line feed, not by the end of the input
    bool tooLong = false;  // more than longest bytes: not read further
};

Line ReadLine(std::istream& in, std::size_t longest) {
    Line line;
    for (int c = in.get(); c != std::istream::traits_type::eof(); c = in.get()) {
        if (c == '\n') {
            line.ended = true;
            break;
        }
        if (line.text.size() == longest) {
            line.tooLong = true;
            break;
        }
        line.text.push_back(static_cast<char>(c));
    }
    return line;
}

}  // namespace

PasswordLine ReadPasswordLine(std::istream& in) {
    // The longest password and a CR before the line feed.
    Line line = ReadLine(in, kLongestPassword + 1);
    if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
    if (line.tooLong || line.text.size() > kLongestPassword)
        return {std::nullopt,
                "The password on standard input is longer than " + std::to_string(kLongestPassword) + " bytes."};
    if (line.text.empty())
        return {std::nullopt, line.ended ? "The password line on standard input is empty."
                                         : "No password on standard input: give it as one line."};
    if (!platform::IsUtf8Text(line.text)) return {std::nullopt, "The password on standard input is not UTF-8 text."};
    return {QString::fromStdString(line.text), {}};
}

PasswordLine ReadPasswordFromStandardInput(std::ostream& prompts) {
    const platform::HiddenInput hidden;
    if (hidden.AtTerminal()) prompts << "Password: " << std::flush;
    PasswordLine read = ReadPasswordLine(std::cin);
    // The line feed typed was not shown either.
    if (hidden.AtTerminal()) prompts << std::endl;
    return read;
}

}  // namespace fq
