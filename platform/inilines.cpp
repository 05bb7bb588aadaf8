/*
 * Reads the lines of ini text, handing back views into the caller's text, never copies, so results
 * live only as long as that text. EntryOf rules out a header before it splits at "="; NameMatcher
 * trims and upper-cases the name looked for once, and copies nothing while both names are ASCII.
 */
#include "inilines.h"

#include <algorithm>

#include "textcase.h"

namespace platform::ini {
namespace {

constexpr std::string_view kBlanks = " \t\v\f\x1A";

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Only a-z change, so bytes of 0x80 and above compare as they are.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c; }

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

}  // namespace

Line LineAt(std::string_view text, std::size_t begin) {
    // A lone CR ends a line as LF does: in "a\rb" the line at 0 is {0,1,2}, in "a\r\n" it is
    // {0,1,3}, and a CR as the text's last byte is a lone CR.
    const std::size_t end = text.find_first_of("\r\n", begin);
    if (end == std::string_view::npos) return {begin, text.size(), text.size()};
    const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    return {begin, end, end + (crlf ? 2 : 1)};
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t last = text.find_last_not_of(kBlanks);
    return last == std::string_view::npos ? std::string_view() : TrimmedAtTheFront(text.substr(0, last + 1));
}

std::string_view TrimmedAtTheFront(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(kBlanks) == std::string_view::npos; }

std::optional<std::string_view> SectionNameOf(std::string_view line) {
    const std::string_view text = Trimmed(line);
    if (text.empty() || text.front() != '[') return std::nullopt;
    // The last "]" closes the name: "[a]b]" names "a]b".
    const std::size_t close = text.rfind(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trimmed(text.substr(1, close - 1));
}

std::optional<Entry> EntryOf(std::string_view line) {
    const std::string_view text = Trimmed(line);
    if (text.empty() || SectionNameOf(text)) return std::nullopt;
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return Entry{text, std::nullopt};
    // Only the name is trimmed here: " k = v " gives name "k" and value " v", which ValueOf trims
    // later.
    return Entry{Trimmed(text.substr(0, equals)), text.substr(equals + 1)};
}

bool IsListedKey(const Entry& entry) { return entry.value && !entry.name.empty() && entry.name.front() != ';'; }

std::optional<std::string> ValueOf(const Entry& entry) {
    if (!entry.value) return std::nullopt;
    std::string_view value = Trimmed(*entry.value);
    // A lone quote character or a mismatched pair stays, as do blanks inside the quotes.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

// name_ is declared before upper_, so upper_ is made from the trimmed name.
NameMatcher::NameMatcher(std::string_view name) : name_(Trimmed(name)), upper_(UpperCaseText(name_)) {}

// Most names are ASCII: they are compared without upper-casing a copy.
bool NameMatcher::Matches(std::string_view candidate) const {
    // Only the name looked for is trimmed; the candidate is compared as given.
    if (EqualIgnoringAsciiCase(candidate, name_)) return true;
    if (IsAscii(candidate) && IsAscii(name_)) return false;
    return UpperCaseText(std::string(candidate)) == upper_;
}

}  // namespace platform::ini
