#include "ProjectFilePieces.h"

#include <cctype>
#include <cstring>
#include <string>

namespace fq {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// What a tag's name may start with, as the parser reads names.
bool StartsName(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return std::isalpha(byte) != 0 || c == '_' || c == ':' || byte >= 0x80;
}

bool IsUtf8Name(std::string_view name) {
    std::string lower;
    for (const char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "utf-8" || lower == "utf8";
}

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    std::optional<ProjectFilePieces> Cut(std::size_t pieceSize) {
        if (std::memchr(text_.data(), '\0', text_.size()) != nullptr) return std::nullopt;
        bool empty = false;
        if (!SkipProlog() || !SkipStartTag(empty) || empty) return std::nullopt;
        // A parse skips a byte-order mark at the start of what it is given:
        // no piece may start with one.
        if (At(kByteOrderMark)) return std::nullopt;
        ProjectFilePieces pieces;
        pieces.contentStart = pos_;
        std::size_t pieceStart = pos_;
        std::size_t depth = 1;
        const auto cutAfterChild = [&] {
            if (depth != 1 || pos_ - pieceStart < pieceSize || At(kByteOrderMark)) return;
            pieces.pieceEnds.push_back(pos_);
            pieceStart = pos_;
        };
        while (depth > 0) {
            pos_ = text_.find('<', pos_);
            if (pos_ == std::string_view::npos) return std::nullopt;
            const std::size_t tagStart = pos_;
            if (At("<!--")) {
                if (!SkipPast("<!--", "-->")) return std::nullopt;
            } else if (At("<![CDATA[")) {
                if (!SkipPast("<![CDATA[", "]]>")) return std::nullopt;
            } else if (At("<?")) {
                if (!SkipPast("<?", "?>")) return std::nullopt;
            } else if (At("</")) {
                if (!SkipEndTag()) return std::nullopt;
                if (--depth == 0) pieces.contentEnd = tagStart;
                cutAfterChild();
            } else if (StartsTag()) {
                if (!SkipStartTag(empty)) return std::nullopt;
                if (empty)
                    cutAfterChild();
                else
                    ++depth;
            } else {
                return std::nullopt;
            }
        }
        if (pieces.pieceEnds.empty() || pieces.pieceEnds.back() != pieces.contentEnd)
            pieces.pieceEnds.push_back(pieces.contentEnd);
        return pieces;
    }

private:
    bool At(std::string_view start) const { return text_.substr(pos_).starts_with(start); }
    bool StartsTag() const { return pos_ + 1 < text_.size() && StartsName(text_[pos_ + 1]); }

    // Past the end of the markup that open starts at pos_. The end is looked
    // for after the open, as the parser does: "<!-->" starts a comment and
    // does not end it.
    bool SkipPast(std::string_view open, std::string_view end) {
        const std::size_t found = text_.find(end, pos_ + open.size());
        if (found == std::string_view::npos) return false;
        pos_ = found + end.size();
        return true;
    }

    // Up to the document element's start tag, through a byte-order mark,
    // blanks, comments and processing instructions.
    bool SkipProlog() {
        if (At(kByteOrderMark)) pos_ += kByteOrderMark.size();
        for (;;) {
            while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
            const std::size_t start = pos_;
            if (At("<?")) {
                if (!SkipPast("<?", "?>") || DeclaresOtherEncoding(text_.substr(start, pos_ - start))) return false;
            } else if (At("<!--")) {
                if (!SkipPast("<!--", "-->")) return false;
            } else {
                return StartsTag();
            }
        }
    }

    // A declaration naming any encoding but UTF-8 has the parser convert the
    // whole file first.
    static bool DeclaresOtherEncoding(std::string_view instruction) {
        const std::size_t name = instruction.find("encoding");
        if (name == std::string_view::npos) return false;
        const std::size_t quote = instruction.find_first_of("\"'", name);
        if (quote == std::string_view::npos) return true;
        const std::size_t end = instruction.find(instruction[quote], quote + 1);
        if (end == std::string_view::npos) return true;
        return !IsUtf8Name(instruction.substr(quote + 1, end - quote - 1));
    }

    // From '<' past '>', over quoted attribute values; empty tells whether
    // the tag ends with "/>".
    bool SkipStartTag(bool& empty) {
        for (++pos_; pos_ < text_.size(); ++pos_) {
            const char c = text_[pos_];
            if (c == '"' || c == '\'') {
                pos_ = text_.find(c, pos_ + 1);
                if (pos_ == std::string_view::npos) return false;
            } else if (c == '>') {
                empty = text_[pos_ - 1] == '/';
                ++pos_;
                return true;
            } else if (c == '<') {
                return false;
            }
        }
        return false;
    }

    bool SkipEndTag() {
        for (pos_ += 2; pos_ < text_.size(); ++pos_) {
            if (text_[pos_] == '<') return false;
            if (text_[pos_] == '>') {
                ++pos_;
                return true;
            }
        }
        return false;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

std::optional<ProjectFilePieces> CutIntoPieces(std::string_view text, std::size_t pieceSize) {
    return Scanner(text).Cut(pieceSize);
}

}  // namespace fq
