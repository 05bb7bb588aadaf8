/*
 * Converts between UTF-8 bytes and code points. IsUtf8Text walks a string one DecodeUtf8 step at a
 * time, so every rule of the decoder applies to it.
 */
#include "utf8.h"

namespace platform {

std::size_t DecodeUtf8(const std::string& text, std::size_t pos, char32_t& character) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // pos must be below text.size(); only the continuation bytes are bounds-checked.
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        character = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // The lead's high bits give the length; a lone continuation byte or a lead of F8 or above
    // falls through to 0.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (pos + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return 0;
        // E2 82 AC: starts at 0x02, becomes 0x82, then 0x20AC, which is at least 0x800, so 3 is
        // returned.
        value = (value << 6) | (byte(pos + i) & 0x3F);
    }
    // Minimum rejects overlong forms: C0 80 decodes to 0, below 0x80.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    character = value;
    return length;
}

// The caller must pass a scalar value; nothing is checked here.
void AppendUtf8(std::string& text, char32_t c) {
    if (c < 0x80) {
        text.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (c >> 6)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (c >> 12)));
        text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (c >> 18)));
        text.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool IsUtf8Text(const std::string& bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        char32_t character = 0;
        const std::size_t length = DecodeUtf8(bytes, pos, character);
        // Stops at the first bad sequence; an empty string passes.
        if (length == 0 || character == 0) return false;
        pos += length;
    }
    return true;
}

}  // namespace platform
