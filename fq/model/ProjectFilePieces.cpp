#include "ProjectFilePieces.h"

#include <cctype>
#include <cstring>
#include <string>

namespace fq {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A document whose start (declaration, comments, the element's start tag)
// is longer is not guessed.
constexpr std::size_t kLongestStart = 64 * 1024;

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
        if (!SkipToContent()) return std::nullopt;
        ProjectFilePieces pieces;
        pieces.contentStart = pos_;
        std::size_t pieceStart = pos_;
        std::size_t depth = 1;
        bool empty = false;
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

    std::size_t Position() const { return pos_; }

    // Past the document element's start tag, at the first byte of its
    // content, unless the file is one a piece at a time cannot read.
    bool SkipToContent(std::size_t* elementStart = nullptr) {
        if (std::memchr(text_.data(), '\0', text_.size()) != nullptr) return false;
        if (!SkipProlog()) return false;
        if (elementStart != nullptr) *elementStart = pos_;
        bool empty = false;
        if (!SkipStartTag(empty) || empty) return false;
        // A parse skips a byte-order mark at the start of what it is given:
        // no piece may start with one.
        return !At(kByteOrderMark);
    }

    // The name of the start tag at tagStart.
    std::string_view TagName(std::size_t tagStart) const {
        const std::size_t end = text_.find_first_of(" \t\r\n/>", tagStart + 1);
        return end == std::string_view::npos ? std::string_view{} : text_.substr(tagStart + 1, end - tagStart - 1);
    }

    std::size_t LastEndTagOf(std::string_view name) const {
        if (name.empty()) return std::string_view::npos;
        for (std::size_t at = text_.size(); at > 0;) {
            at = text_.rfind("</", at - 1);
            if (at == std::string_view::npos) return at;
            if (text_.substr(at + 2).starts_with(name)) return at;
        }
        return std::string_view::npos;
    }

    // Just after the first cutAfter at or past from that no byte-order mark
    // follows; end when there is none before end. Where more is to come
    // after end, a cut too close to it to tell is left for later.
    std::size_t NextCut(std::size_t from, std::size_t end, std::string_view cutAfter, bool endIsFinal) const {
        const std::size_t room = endIsFinal ? 1 : kByteOrderMark.size();
        while (from < end) {
            const std::size_t found = text_.find(cutAfter, from);
            if (found == std::string_view::npos || found + cutAfter.size() + room > end) return end;
            const std::size_t cut = found + cutAfter.size();
            if (!text_.substr(cut).starts_with(kByteOrderMark)) return cut;
            from = cut;
        }
        return end;
    }

private:
    bool At(std::string_view start) const { return text_.substr(pos_).starts_with(start); }
    bool StartsTag() const { return pos_ + 1 < text_.size() && text_[pos_] == '<' && StartsName(text_[pos_ + 1]); }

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

PieceGuess::PieceGuess(std::size_t pieceSize, std::string_view cutAfter) : pieceSize_(pieceSize), cutAfter_(cutAfter) {}

bool PieceGuess::Start(std::string_view text, bool whole) {
    Scanner scanner(text);
    std::size_t elementStart = 0;
    if (!scanner.SkipToContent(&elementStart)) return false;
    // Whether a byte-order mark follows the start tag is to be seen.
    if (!whole && scanner.Position() + kByteOrderMark.size() > text.size()) return false;
    contentStart_ = pieceStart_ = scanner.Position();
    elementName_ = scanner.TagName(elementStart);
    documentStart_ = text.substr(0, contentStart_);
    checked_ = text.size();
    started_ = true;
    return true;
}

bool PieceGuess::HoldsNoNul(std::string_view text, std::size_t start) {
    const std::size_t from = checked_ - start;
    if (std::memchr(text.data() + from, '\0', text.size() - from) != nullptr) return false;
    checked_ = start + text.size();
    return true;
}

bool PieceGuess::Read(std::string_view text, std::vector<std::size_t>& ends, std::size_t start) {
    if (gaveUp_) return false;
    if (!started_) {
        // The start may not all be read yet.
        if (!Start(text, false)) return text.size() < kLongestStart || GiveUp();
    } else if (!HoldsNoNul(text, start)) {
        return GiveUp();
    }
    CutUpTo(text, start, start + text.size(), false, ends);
    return true;
}

bool PieceGuess::Finish(std::string_view text, std::vector<std::size_t>& ends, std::size_t start) {
    if (gaveUp_) return false;
    if (!started_ ? !Start(text, true) : !HoldsNoNul(text, start)) return GiveUp();
    const std::size_t lastEndTag = Scanner(text).LastEndTagOf(elementName_);
    if (lastEndTag == std::string_view::npos) return GiveUp();
    contentEnd_ = start + lastEndTag;
    // The parse of the last piece would take a '<' at its very end for the
    // end of its text, where the whole file has a stray '<'. Every other
    // piece ends with the '>' of its cut, which is also the byte before
    // text when a piece was cut.
    const char before = contentEnd_ > start ? text[contentEnd_ - start - 1] : cutAfter_.back();
    if (contentEnd_ < pieceStart_ || (contentEnd_ > contentStart_ && before == '<')) return GiveUp();
    CutUpTo(text, start, contentEnd_, true, ends);
    // A cut made while reading may have fallen just before the end tag.
    if (pieceStart_ < contentEnd_ || pieceStart_ == contentStart_) ends.push_back(contentEnd_);
    return true;
}

std::string PieceGuess::Frame(std::string_view text, std::size_t start) const {
    return documentStart_ + std::string(text.substr(contentEnd_ - start));
}

void PieceGuess::CutUpTo(std::string_view text, std::size_t start, std::size_t end, bool endIsFinal,
                         std::vector<std::size_t>& ends) {
    const Scanner scanner(text);
    while (end - pieceStart_ > pieceSize_) {
        const std::size_t cut = start + scanner.NextCut(pieceStart_ + pieceSize_ - start, end - start, cutAfter_, endIsFinal);
        if (cut >= end) return;
        ends.push_back(cut);
        pieceStart_ = cut;
    }
}

bool PieceGuess::GiveUp() {
    gaveUp_ = true;
    return false;
}

}  // namespace fq
