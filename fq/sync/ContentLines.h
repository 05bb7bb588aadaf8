#pragma once
// A calendar's text as its content lines, each as it stands in the text.
//
// libical writes a component back only in its own form: it renames
// properties and parameters in upper case, folds where it likes, moves the
// subcomponents after the properties, splits CATEGORIES into one property
// per category, drops parameters and properties it does not know and writes
// an X- property's value with fewer escapes than it read. To leave every
// line of another client's as it came, the to-do's text is edited line by
// line instead: these are the lines, found by their line ends alone; their
// names and values are libical's to read.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fq::sync {

struct ContentLine {
    // The line with its folds and its line end (CRLF or LF), if any.
    std::string_view raw;
    // The name before the first ";" or ":", unfolded, in upper case, without
    // blanks at its end, at most kLongestName characters.
    std::string name;
};

inline constexpr std::size_t kLongestName = 256;

// Every line of the text, in order: together they are the whole text.
std::vector<ContentLine> SplitContentLines(std::string_view text);

// The line without its folds and its line end.
std::string Unfolded(std::string_view raw);

// The line's value, unfolded: what follows the first colon outside a
// parameter's quotes; empty for a line without one.
std::string LineValue(std::string_view raw);

// Whether the value holds a control character (below 0x20, or DEL), which no
// value written as it stands may hold: a line break in it would end the line.
bool HoldsControlCharacter(std::string_view value);

// libical 3.0 reads a long physical line in time growing with the square of
// its length (minutes for 20 MB), a folded one in time in proportion. So
// the text handed to libical has a fold after every kLongestPhysicalLine
// bytes of a longer line, which changes no value: unfolding takes it out.
inline constexpr std::size_t kLongestPhysicalLine = 4096;
std::string FoldedForLibical(std::string_view text);

// Where the one VTODO directly in the one VCALENDAR lies among the lines.
struct TodoLines {
    std::size_t begin = 0;  // BEGIN:VTODO
    std::size_t end = 0;    // END:VTODO
    // The first BEGIN of a component inside the to-do (a VALARM), else end:
    // where the to-do's properties end.
    std::size_t propertiesEnd = 0;
    // The to-do's own properties, not those of its components.
    std::vector<std::size_t> properties;
};

// Components deeper than this are refused: libical frees a component's
// children recursively, and a text of nothing but BEGIN lines would take
// the stack with it.
inline constexpr std::size_t kDeepestNesting = 16;

// Nothing unless the lines are one VCALENDAR holding one VTODO (and any
// other components), every BEGIN with its END, nested at most
// kDeepestNesting deep.
std::optional<TodoLines> FindTodoLines(const std::vector<ContentLine>& lines);

}  // namespace fq::sync
