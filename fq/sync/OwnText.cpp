/*
 * Writes a text so that the bytes libical or a server would drop come out as %xx, and reads such a
 * text back. Encoding walks the text one character at a time. An ASCII byte, or a UTF-8 sequence
 * that DecodeUtf8 accepts, is copied as it is. A listed byte, a blank at either end, or a byte
 * that opens no sequence (length 0) is written as "%" and two lower-case hex digits. Decoding
 * turns each such triple back into its byte.
 */
#include "OwnText.h"

#include "utf8.h"

namespace fq::sync {
namespace {

constexpr std::string_view kEmptyText = "%";
constexpr char kHexDigits[] = "0123456789abcdef";

bool IsLostCharacter(unsigned char c) {
    if (c == '%' || c == ',' || c == ';' || c == '^' || c == '\\' || c == 0x7F) return true;
    // The line feed passes; every other byte below 0x20, and DEL, is written %xx.
    return c < 0x20 && c != '\n';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The high nibble comes first: a comma (0x2C) becomes "%2c".
void AppendEncoded(std::string& encoded, unsigned char c) {
    encoded += '%';
    encoded += kHexDigits[c >> 4];
    encoded += kHexDigits[c & 0xF];
}

}  // namespace

std::string EncodeOwnText(const std::string& text) {
    if (text.empty()) return std::string(kEmptyText);
    // Blanks before first and after last are at the ends.
    const std::size_t first = text.find_first_not_of(' ');
    // A text of blanks only has no first non-blank, so first is npos and every blank counts as at
    // an end: "   " becomes "%20%20%20".
    const std::size_t last = first == std::string::npos ? 0 : text.find_last_not_of(' ');
    std::string encoded;
    encoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        char32_t character = 0;
        // Only a byte of 0x80 and up is decoded. When it opens no well-formed sequence, only that
        // one byte is written %xx, and the walk goes on at the next byte.
        const std::size_t length = c < 0x80 ? 1 : platform::DecodeUtf8(text, i, character);
        const bool blankAtAnEnd = c == ' ' && (first == std::string::npos || i < first || i > last);
        if (length == 0 || blankAtAnEnd || IsLostCharacter(c)) {
            AppendEncoded(encoded, c);
            ++i;
            continue;
        }
        encoded.append(text, i, length);
        i += length;
    }
    return encoded;
}

std::string DecodeOwnText(std::string_view text) {
    if (text == kEmptyText) return {};
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // i + 2 must still be inside the text. A "%" in either of the last two places, or one
        // followed by anything but two hex digits, is copied as a plain byte.
        const bool escape = text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0;
        if (!escape) {
            decoded += text[i];
            continue;
        }
        // "%2C" gives 2 × 16 + 12 = 44, the comma; i then skips the two digits.
        decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
        i += 2;
    }
    return decoded;
}

}  // namespace fq::sync
