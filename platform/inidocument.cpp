/*
 * Keeps an INI file as one text in memory and edits it by splicing lines, so untouched lines,
 * comments and spacing are written back as they were. FromBytes chooses the encoding from a
 * leading mark, UTF-16LE text is held as UTF-8, and Text converts it back. Lookups go through
 * FindSection, ForEachLineOf and FindEntry, which walk lines with ini::LineAt, end a section at
 * the next header and compare names through ini::NameMatcher. InsertLine ends each new line the
 * way the file's first line ends.
 */
#include "inidocument.h"

#include "fileio.h"
#include "utf8.h"

namespace platform {
namespace {

const std::string kUtf8Mark = "\xEF\xBB\xBF";
const std::string kUtf16LeMark = "\xFF\xFE";

// A new section or key is written in the form the Windows functions write
// it: its name without the blanks before it.
std::string NewName(const std::string& name) { return std::string(ini::TrimmedAtTheFront(name)); }

// Surrogate pairs become their character. A surrogate without its partner,
// which UTF-16 that is not well-formed holds, is kept in the text in its
// three-byte form, so that the document writes it back as it was.
std::string Utf16LeToUtf8(std::string_view bytes) {
    std::string text;
    // A trailing odd byte is skipped here, and FromBytes keeps it apart.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t unit = static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        // A high surrogate joins a following low one: D83D and DE00 give 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
            const char32_t low = static_cast<unsigned char>(bytes[i + 2]) | (static_cast<unsigned char>(bytes[i + 3]) << 8);
            if (low >= 0xDC00 && low < 0xE000) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        AppendUtf8(text, unit);
    }
    return text;
}

// The length of a lone surrogate kept in the text at pos (0 when there is
// none there), with its code unit.
std::size_t DecodeKeptSurrogate(std::string_view text, std::size_t pos, char32_t& unit) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // The byte ED, then a byte from A0 to BF, then a continuation byte.
    if (pos + 3 > text.size() || byte(pos) != 0xED || (byte(pos + 1) & 0xE0) != 0xA0 || (byte(pos + 2) & 0xC0) != 0x80)
        return 0;
    // ED A0 80 gives 0xD000 | (0x20 << 6) | 0 = 0xD800.
    unit = 0xD000 | ((byte(pos + 1) & 0x3F) << 6) | (byte(pos + 2) & 0x3F);
    return 3;
}

// A surrogate kept in the text becomes that code unit again; other bytes
// that are no UTF-8 (a caller's text) become U+FFFD.
std::string Utf8ToUtf16Le(const std::string& text) {
    std::string bytes;
    auto put = [&](char32_t unit) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    };
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t c = 0xFFFD;
        // Well-formed UTF-8 is tried first, then a kept surrogate; otherwise one byte becomes
        // U+FFFD and decoding goes on at the next byte.
        std::size_t length = DecodeUtf8(text, pos, c);
        if (length == 0) length = DecodeKeptSurrogate(text, pos, c);
        if (length == 0) {
            c = 0xFFFD;
            length = 1;
        }
        pos += length;
        // A character above U+FFFF is split back into a surrogate pair, reversing the join in
        // Utf16LeToUtf8.
        if (c >= 0x10000) {
            put(0xD800 + ((c - 0x10000) >> 10));
            put(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            put(c);
        }
    }
    return bytes;
}

// A name or value as a caller gets it: a lone surrogate kept in the text
// reads as U+FFFD.
std::string WithoutKeptSurrogates(std::string_view text) {
    std::string readable;
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t ignored = 0;
        if (const std::size_t length = DecodeKeptSurrogate(text, pos, ignored)) {
            readable += "\xEF\xBF\xBD";
            pos += length;
        } else {
            readable += text[pos++];
        }
    }
    return readable;
}

}  // namespace

IniDocument IniDocument::Load(const std::string& path, const ReadRules& rules, LineEnd newLines) {
    std::string text;
    try {
        // A missing file gives an empty document that can be filled and saved, and every other
        // read failure propagates.
        text = std::string(ReadFileBytes(path, rules).View());
    } catch (const FileMissingError&) {
        return FromBytes({}, newLines);
    }
    return FromBytes(std::move(text), newLines);
}

IniDocument IniDocument::FromBytes(std::string bytes, LineEnd newLines) {
    IniDocument document;
    document.newLines_ = newLines;
    if (bytes.starts_with(kUtf16LeMark)) {
        document.encoding_ = Encoding::Utf16Le;
        const std::string_view units = std::string_view(bytes).substr(kUtf16LeMark.size());
        document.text_ = Utf16LeToUtf8(units);
        // An odd byte count leaves one byte that no unit holds, so it is kept for Text to append
        // after the units.
        if (units.size() % 2 != 0) document.oddLastByte_ = std::string(units.substr(units.size() - 1));
    } else if (bytes.starts_with(kUtf8Mark)) {
        document.encoding_ = Encoding::Utf8WithMark;
        // The mark is removed so that lookups start at the first line, and Text puts it back.
        document.text_ = std::move(bytes.erase(0, kUtf8Mark.size()));
    } else {
        document.text_ = std::move(bytes);
    }
    return document;
}

std::optional<std::string> IniDocument::Value(const std::string& section, const std::string& key) const {
    const auto header = FindSection(ini::NameMatcher(section));
    if (!header) return std::nullopt;
    const auto line = FindEntry(*header, ini::NameMatcher(key));
    if (!line) return std::nullopt;
    // EntryOf is not checked again, because FindEntry returns only lines it accepted.
    const std::optional<std::string> value = ini::ValueOf(*ini::EntryOf(TextOf(*line)));
    if (!value) return std::nullopt;
    return Readable(*value);
}

bool IniDocument::HasSection(const std::string& section) const {
    return FindSection(ini::NameMatcher(section)).has_value();
}

std::vector<std::string> IniDocument::SectionNames() const {
    std::vector<std::string> names;
    for (std::size_t at = 0; at < text_.size();) {
        const ini::Line line = ini::LineAt(text_, at);
        // Every header counts, so a section name that appears twice is listed twice.
        if (const auto name = ini::SectionNameOf(TextOf(line))) names.push_back(Readable(*name));
        at = line.next;
    }
    return names;
}

std::vector<std::string> IniDocument::KeyNames(const std::string& section) const {
    std::vector<std::string> names;
    const auto header = FindSection(ini::NameMatcher(section));
    if (!header) return names;
    ForEachLineOf(*header, [&](const ini::Line& line) {
        // Only the first section of the name is searched, and IsListedKey decides which entries
        // are listed.
        if (const auto entry = ini::EntryOf(TextOf(line)); entry && ini::IsListedKey(*entry))
            names.push_back(Readable(entry->name));
        return true;
    });
    return names;
}

bool IniDocument::SectionIsEmpty(const std::string& section) const {
    const auto header = FindSection(ini::NameMatcher(section));
    if (!header) return false;
    bool empty = true;
    ForEachLineOf(*header, [&](const ini::Line& line) {
        // Stops at the first line that is not blank; a missing section reports false rather than
        // empty.
        empty = ini::IsBlank(TextOf(line));
        return empty;
    });
    return empty;
}

bool IniDocument::IsBlank() const {
    for (std::size_t at = 0; at < text_.size();) {
        const ini::Line line = ini::LineAt(text_, at);
        if (!ini::IsBlank(TextOf(line))) return false;
        at = line.next;
    }
    return true;
}

void IniDocument::SetValue(const std::string& section, const std::string& key, const std::string& value) {
    // The value goes in as given, while a new key and section lose their leading blanks.
    const std::string keyLine = NewName(key) + "=" + value;
    const auto header = FindSection(ini::NameMatcher(section));
    if (!header) {
        // When the section is missing, its header and the key are added at the end of the text.
        InsertLine(text_.size(), "[" + NewName(section) + "]");
        InsertLine(text_.size(), keyLine);
        return;
    }
    if (const auto line = FindEntry(*header, ini::NameMatcher(key))) {
        // Keeps the name as EntryOf found it and replaces the rest of the line up to its end,
        // leaving the line end in place.
        const std::string name(ini::EntryOf(TextOf(*line))->name);
        text_.replace(line->begin, line->end - line->begin, name + "=" + value);
        return;
    }
    // The key goes after the last line of the section that is not blank, so for "[a]\nx=1\n\n[b]"
    // it lands right after "x=1", before the blank line.
    std::size_t afterLastEntry = header->next;
    ForEachLineOf(*header, [&](const ini::Line& line) {
        if (!ini::IsBlank(TextOf(line))) afterLastEntry = line.next;
        return true;
    });
    InsertLine(afterLastEntry, keyLine);
}

void IniDocument::AddSection(const std::string& section) {
    // Adding a section that already exists changes nothing.
    if (!HasSection(section)) InsertLine(text_.size(), "[" + NewName(section) + "]");
}

// As the Windows functions do, a key missing from the first section of the
// name is removed from a later one of the same name.
bool IniDocument::RemoveKey(const std::string& section, const std::string& key) {
    const ini::NameMatcher sectionName(section), keyName(key);
    // Each further section of the same name is searched from just past the previous header.
    for (auto header = FindSection(sectionName); header; header = FindSection(sectionName, header->next)) {
        if (const auto line = FindEntry(*header, keyName)) {
            // Erasing up to next removes the line end together with the line.
            text_.erase(line->begin, line->next - line->begin);
            return true;
        }
    }
    return false;
}

bool IniDocument::RemoveSection(const std::string& section) {
    const auto header = FindSection(ini::NameMatcher(section));
    if (!header) return false;
    // Removes the header and every line up to the next header, blank lines included, but only for
    // the first section of the name.
    text_.erase(header->begin, SectionEnd(*header) - header->begin);
    return true;
}

std::string IniDocument::Text() const {
    switch (encoding_) {
        case Encoding::Utf16Le: return kUtf16LeMark + Utf8ToUtf16Le(text_) + oddLastByte_;
        case Encoding::Utf8WithMark: return kUtf8Mark + text_;
        case Encoding::Bytes: break;
    }
    return text_;
}

std::string IniDocument::Readable(std::string_view text) const {
    // Only UTF-16 text can hold kept surrogates, so other text is returned unchanged.
    return encoding_ == Encoding::Utf16Le ? WithoutKeptSurrogates(text) : std::string(text);
}

std::string_view IniDocument::TextOf(const ini::Line& line) const {
    return std::string_view(text_).substr(line.begin, line.end - line.begin);
}

std::optional<ini::Line> IniDocument::FindSection(const ini::NameMatcher& section, std::size_t from) const {
    for (std::size_t at = from; at < text_.size();) {
        const ini::Line line = ini::LineAt(text_, at);
        // The from position lets RemoveKey resume after a header it has already searched.
        if (const auto name = ini::SectionNameOf(TextOf(line)); name && section.Matches(*name)) return line;
        at = line.next;
    }
    return std::nullopt;
}

template <class Visit>
void IniDocument::ForEachLineOf(const ini::Line& header, Visit visit) const {
    for (std::size_t at = header.next; at < text_.size();) {
        const ini::Line line = ini::LineAt(text_, at);
        // The header line is not visited, the next header ends the walk, and a visit that returns
        // false stops it early.
        if (ini::SectionNameOf(TextOf(line)) || !visit(line)) return;
        at = line.next;
    }
}

std::optional<ini::Line> IniDocument::FindEntry(const ini::Line& header, const ini::NameMatcher& name) const {
    std::optional<ini::Line> found;
    ForEachLineOf(header, [&](const ini::Line& line) {
        if (const auto entry = ini::EntryOf(TextOf(line)); entry && name.Matches(entry->name)) found = line;
        // The first match wins, so a later duplicate key is never seen.
        return !found;
    });
    return found;
}

std::size_t IniDocument::SectionEnd(const ini::Line& header) const {
    std::size_t end = header.next;
    ForEachLineOf(header, [&](const ini::Line& line) {
        end = line.next;
        return true;
    });
    return end;
}

// A line added after a last line without its line end ends that line first.
void IniDocument::InsertLine(std::size_t at, std::string line) {
    const std::string end = NewLineEnd();
    // With LF line ends, "a=1" with no line end plus the new line "b=2" becomes "a=1\nb=2\n".
    if (at == text_.size() && !text_.empty() && text_.back() != '\n' && text_.back() != '\r') line.insert(0, end);
    text_.insert(at, line + end);
}

// The line end the file already uses, else the one the document was told.
std::string IniDocument::NewLineEnd() const {
    const ini::Line first = ini::LineAt(text_, 0);
    // A first line with no line end means the text has no line ends at all, so the end the
    // document was told is used.
    if (first.end == first.next) return newLines_ == LineEnd::Lf ? "\n" : "\r\n";
    return text_.substr(first.end, first.next - first.end);
}

}  // namespace platform
