#pragma once
// How the Windows profile functions read the lines of an ini file.
//
// A line ends at CR LF, LF or a lone CR. Blanks (space, tab, vertical tab,
// form feed and Ctrl-Z) around a line, a name or a value do not count.
//   [name]      a section header: the name lies between the "[" that starts
//               the line and the line's last "]"; what follows that "]" is
//               ignored. A line starting with "[" without a "]" is no header.
//   name=value  an entry with a value: the name lies before the first "=".
//   name        any other line that is not blank: an entry without a value.
// A comment (a line starting with ";") is an entry like any other, but is
// never listed as a key. Every entry takes part in a look-up and the first
// one named wins: an entry without a value reads as missing and hides a later
// key of its name, and a write or removal of that name changes it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::ini {

// One line of a text: its characters [begin, end), without the line end,
// and where the next line starts (the text's size after the last line).
struct Line {
    std::size_t begin;
    std::size_t end;
    std::size_t next;
};

// The line that starts at begin.
Line LineAt(std::string_view text, std::size_t begin);

std::string_view Trimmed(std::string_view text);
// The text without the blanks before it: how the Windows functions write a
// name they are given.
std::string_view TrimmedAtTheFront(std::string_view text);
bool IsBlank(std::string_view text);

std::optional<std::string_view> SectionNameOf(std::string_view line);

struct Entry {
    std::string_view name;
    std::optional<std::string_view> value;  // as written, after the "="
};

// Nothing for a blank line and a section header.
std::optional<Entry> EntryOf(std::string_view line);

// True for an entry the key names list: with a value, a name, and no comment.
bool IsListedKey(const Entry& entry);

// The value an entry reads as: without the blanks around it and without one
// pair of matching quotes (" or ') around it. Nothing for an entry without a
// value.
std::optional<std::string> ValueOf(const Entry& entry);

// Names match as the Windows functions match them: blanks around the name
// looked for do not count, nor does case.
class NameMatcher {
public:
    explicit NameMatcher(std::string_view name);
    bool Matches(std::string_view candidate) const;

private:
    std::string name_;
    std::string upper_;
};

}  // namespace platform::ini
