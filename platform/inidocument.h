#pragma once
// An ini file held as its text, read and edited the way the Windows profile
// functions read and edit one (inilines.h has the rules of a line): names
// match without regard to case and without the blanks around them, the
// first match wins, and every line that is not changed stays exactly as it
// was (its line end included). A line added ends as the file's first line
// does, or, while the file has no line end, as the document was told when it
// was read (lineend.h). Files in UTF-16 (with a byte-order mark) are
// read as UTF-8 and written back in UTF-16, also what in them is not
// well-formed (a surrogate without its partner reads as U+FFFD, a last byte
// without its partner stays last); a UTF-8 byte-order mark is kept.
//
// The text is held as one string and edited in place, so memory stays about
// the size of the file, and each call reads through it once.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fileio.h"
#include "inilines.h"
#include "lineend.h"

namespace platform {

class IniDocument {
public:
    // The file's contents, read by the rules; an empty document when the
    // file does not exist. Raises FileError naming the file and the cause
    // when something is there that cannot be read or that the rules refuse.
    static IniDocument Load(const std::string& path, const ReadRules& rules, LineEnd newLines = LineEnd::CrLf);
    // The document of a file's bytes.
    static IniDocument FromBytes(std::string bytes, LineEnd newLines = LineEnd::CrLf);

    std::optional<std::string> Value(const std::string& section, const std::string& key) const;
    bool HasSection(const std::string& section) const;
    std::vector<std::string> SectionNames() const;
    // Keys whose name is empty ("=value") are left out.
    std::vector<std::string> KeyNames(const std::string& section) const;
    // True when the section is there and holds nothing but blank lines: a
    // comment or a line without "=" counts as something.
    bool SectionIsEmpty(const std::string& section) const;
    bool IsBlank() const;

    void SetValue(const std::string& section, const std::string& key, const std::string& value);
    void AddSection(const std::string& section);
    // True when something was removed.
    bool RemoveKey(const std::string& section, const std::string& key);
    bool RemoveSection(const std::string& section);

    // The document as the file holds it: encoding, byte-order mark, line ends.
    std::string Text() const;

private:
    enum class Encoding { Bytes, Utf8WithMark, Utf16Le };

    std::string_view TextOf(const ini::Line& line) const;
    // A name or value of the text as callers get it.
    std::string Readable(std::string_view text) const;
    // The first header of the section at or after from.
    std::optional<ini::Line> FindSection(const ini::NameMatcher& section, std::size_t from = 0) const;
    // Calls visit(line) for each line after the header up to the next
    // section's header, until visit returns false.
    template <class Visit>
    void ForEachLineOf(const ini::Line& header, Visit visit) const;
    // The section's first entry of the name (inilines.h): a key, or a line
    // that hides one.
    std::optional<ini::Line> FindEntry(const ini::Line& header, const ini::NameMatcher& name) const;
    // Where the next section's header starts, or the end of the text.
    std::size_t SectionEnd(const ini::Line& header) const;
    void InsertLine(std::size_t at, std::string line);
    std::string NewLineEnd() const;

    Encoding encoding_ = Encoding::Bytes;
    LineEnd newLines_ = LineEnd::CrLf;  // while the text has no line end
    std::string text_;  // UTF-8, without a byte-order mark
    std::string oddLastByte_;  // of UTF-16 of an odd length
};

}  // namespace platform
