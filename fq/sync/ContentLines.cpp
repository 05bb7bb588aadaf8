/*
 * Splits a calendar's text into logical content lines by their line ends alone, names each one,
 * and finds where the single VTODO lies among them. SplitContentLines uses LineEnd to find each
 * line's extent and NameOf, through ForEachUnfolded, to name it. Unfolded and LineValue read a
 * line's raw text again later. FindTodoLines walks the named lines with a stack of open
 * components, so it needs lines whose names SplitContentLines has already set. FoldedForLibical
 * works on the whole text on its own and touches no line list.
 */
#include "ContentLines.h"

#include <algorithm>

namespace fq::sync {
namespace {

bool IsFoldBlank(char c) { return c == ' ' || c == '\t'; }

// The end of the logical line starting at start: past its line end, and
// past every continuation line (one starting with a blank) after it.
std::size_t LineEnd(std::string_view text, std::size_t start) {
    // A text with no further line feed ends the line at the text's end. Example "A\r\n B\r\nC"
    // from 0: the feed at 2 is followed by a blank, so the search goes on; the feed at 6 is
    // followed by 'C', so the result is 7.
    std::size_t position = start;
    for (;;) {
        const std::size_t feed = text.find('\n', position);
        if (feed == std::string_view::npos) return text.size();
        const std::size_t next = feed + 1;
        if (next == text.size() || !IsFoldBlank(text[next])) return next;
        position = next;
    }
}

// Calls take(c) with each character of the line, folds and line end left
// out, until take returns false.
template <class Take>
void ForEachUnfolded(std::string_view raw, Take take) {
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // Only a carriage return directly before a line feed is dropped; a lone one is passed on
        // as a character.
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
        if (raw[i] == '\n') {
            // Inside a raw line, LineEnd joins a line feed only to a following blank, so the
            // character skipped here is that blank; after the line's final feed, i moves past the
            // end and the loop stops.
            ++i;  // the blank that starts the continuation, if any
            continue;
        }
        if (!take(raw[i])) return;
    }
}

std::string NameOf(std::string_view raw) {
    std::string name;
    ForEachUnfolded(raw, [&](char c) {
        // The stop at kLongestName bounds the work on a line that is one long name; only ASCII
        // letters are raised to upper case.
        if (c == ';' || c == ':' || name.size() == kLongestName) return false;
        name += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        return true;
    });
    // libical reads "SUMMARY  :" as SUMMARY.
    name.erase(name.find_last_not_of(" \t") + 1);
    return name;
}

// The component a BEGIN or END line names, in upper case, blanks at its end
// left out.
std::string ComponentOf(const ContentLine& line) {
    const std::string unfolded = Unfolded(line.raw);
    const std::size_t colon = unfolded.find(':');
    // A BEGIN or END line with no colon gives an empty component, which matches no BEGIN and so
    // fails FindTodoLines.
    std::string component = colon == std::string::npos ? std::string() : unfolded.substr(colon + 1);
    component.erase(component.find_last_not_of(" \t") + 1);
    std::transform(component.begin(), component.end(), component.begin(),
                   [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; });
    return component;
}

}  // namespace

std::string LineValue(std::string_view raw) {
    const std::string unfolded = Unfolded(raw);
    bool quoted = false;
    // Quotes toggle, so a colon inside a quoted parameter is not the separator:
    // DESCRIPTION;ALTREP="cid:a":text gives "text".
    for (std::size_t i = 0; i < unfolded.size(); ++i) {
        if (unfolded[i] == '"') quoted = !quoted;
        if (unfolded[i] == ':' && !quoted) return unfolded.substr(i + 1);
    }
    return {};
}

bool HoldsControlCharacter(std::string_view value) {
    // The cast to unsigned char keeps bytes of UTF-8 (0x80 and up) from counting as below 0x20
    // where char is signed.
    return std::any_of(value.begin(), value.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

std::vector<ContentLine> SplitContentLines(std::string_view text) {
    std::vector<ContentLine> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = LineEnd(text, start);
        const std::string_view raw = text.substr(start, end - start);
        lines.push_back({raw, NameOf(raw)});
        start = end;
    }
    return lines;
}

std::string Unfolded(std::string_view raw) {
    std::string unfolded;
    ForEachUnfolded(raw, [&](char c) {
        unfolded += c;
        return true;
    });
    return unfolded;
}

std::string FoldedForLibical(std::string_view text) {
    std::string folded;
    // Each fold adds three bytes, and there is at most one for every kLongestPhysicalLine bytes of
    // text.
    folded.reserve(text.size() + text.size() / kLongestPhysicalLine * 3);
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Never between a carriage return and what follows it, nor before a line end.
        const bool foldable = c != '\r' && c != '\n' && (i == 0 || text[i - 1] != '\r');
        // run counts the bytes since the last line feed or fold. A 10000-byte line gets folds
        // before its bytes 4096 and 8192, counting from 0.
        if (run >= kLongestPhysicalLine && foldable) {
            folded += "\r\n ";
            run = 0;
        }
        folded += c;
        run = c == '\n' ? 0 : run + 1;
    }
    return folded;
}

std::optional<TodoLines> FindTodoLines(const std::vector<ContentLine>& lines) {
    // The stack of open component names in upper case, the outermost first; its size is the depth
    // of the current line.
    std::vector<std::string> open;
    std::optional<TodoLines> todo;
    int calendars = 0;
    bool inTodo = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ContentLine& line = lines[i];
        if (line.name == "BEGIN") {
            std::string component = ComponentOf(line);
            // Checked before the push, so at most kDeepestNesting components are ever open.
            if (open.size() == kDeepestNesting) return std::nullopt;
            // The outermost BEGIN must be a VCALENDAR, and only one may appear in the whole text.
            if (open.empty() && (component != "VCALENDAR" || ++calendars > 1)) return std::nullopt;
            if (open.size() == 1 && component == "VTODO") {
                if (todo) return std::nullopt;
                todo = TodoLines{i, 0, 0, {}};
                inTodo = true;
            } else if (inTodo && open.size() == 2 && todo->propertiesEnd == 0) {
                todo->propertiesEnd = i;
            }
            open.push_back(std::move(component));
        } else if (line.name == "END") {
            // An END must name the innermost open component, so crossed or unbalanced nesting is
            // refused.
            if (open.empty() || open.back() != ComponentOf(line)) return std::nullopt;
            open.pop_back();
            if (inTodo && open.size() == 1) {
                todo->end = i;
                // A to-do with no components inside has its properties end at its END line.
                if (todo->propertiesEnd == 0) todo->propertiesEnd = i;
                inTodo = false;
            }
        } else if (inTodo && open.size() == 2) {
            // Depth 2 inside the to-do holds only the to-do's own lines; the lines of a VALARM sit
            // at depth 3 and are left out.
            todo->properties.push_back(i);
        }
    }
    // Unclosed components, a text without a VCALENDAR, or a calendar without a to-do give nothing.
    if (!open.empty() || calendars != 1 || !todo) return std::nullopt;
    return todo;
}

}  // namespace fq::sync
