// The ini document of desktop.ini and the registry file, whatever the file
// holds: unedited, it writes back byte for byte; a key written into it reads
// back, also from the bytes it then writes.
//
// The input is the section, the key and the value to write and then the
// document, separated by NUL bytes; missing parts are those of a folder
// marker's TaskId.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "inidocument.h"
#include "utf8.h"

namespace {

using fq::fuzz::Require;

struct Input {
    std::string section = ".ShellCLassInfo";
    std::string key = "TaskId";
    std::string value = "0123456789ABCDEF0123456789ABCDEF";
    std::string document;
};

Input Split(std::string_view bytes) {
    Input input;
    std::string* parts[] = {&input.section, &input.key, &input.value};
    for (std::string* part : parts) {
        const std::size_t end = bytes.find('\0');
        if (end == std::string_view::npos) break;
        *part = std::string(bytes.substr(0, end));
        bytes.remove_prefix(end + 1);
    }
    input.document = std::string(bytes);
    return input;
}

bool IsUtf8(const std::string& text) {
    char32_t ignored = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = platform::DecodeUtf8(text, at, ignored);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A'; }

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// What a caller writes and expects to read as it is: UTF-8 texts on one line;
// a key that is a name (not blank, no "=", no "[" first, which would make a
// header of the line); a value without blanks around it or a pair of quotes
// around it, which reading takes off.
bool ReadsBackAsWritten(const Input& input) {
    for (const std::string* text : {&input.section, &input.key, &input.value})
        if (!IsUtf8(*text) || HasLineBreak(*text)) return false;
    std::size_t keyStart = 0;
    while (keyStart < input.key.size() && IsBlank(input.key[keyStart])) ++keyStart;
    if (keyStart == input.key.size() || input.key[keyStart] == '[' || input.key.find('=') != std::string::npos) return false;
    const std::string& value = input.value;
    if (!value.empty() && (IsBlank(value.front()) || IsBlank(value.back()))) return false;
    if (value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\'')) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Input input = Split(std::string_view(reinterpret_cast<const char*>(data), size));
    platform::IniDocument document = platform::IniDocument::FromBytes(input.document);
    Require(document.Text() == input.document, "an unedited document writes back byte for byte");

    if (!ReadsBackAsWritten(input)) return 0;
    document.SetValue(input.section, input.key, input.value);
    const std::string where = "[" + input.section + "] " + input.key + "=" + input.value;
    Require(document.Value(input.section, input.key) == input.value, "a written key reads back: " + where);
    const platform::IniDocument written = platform::IniDocument::FromBytes(document.Text());
    Require(written.Value(input.section, input.key) == input.value,
            "a written key reads back from the bytes written: " + where);
    return 0;
}
