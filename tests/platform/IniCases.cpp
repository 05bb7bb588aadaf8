/*
 * Builds random ini texts and one to three profile operations from a seed, and prints a case as
 * readable text. One Random, a Mersenne Twister seeded with the case's seed, makes every choice,
 * so a seed always gives the same case. Adding, removing or moving any draw changes what every
 * seed makes. Text strings together section, key and other lines drawn from the fixed tables, with
 * one line-end style per file. MakeIniCase then adds the names the operations use, and a few more,
 * as names to look up.
 */
#include "IniCases.h"

#include <random>

namespace fq::test {
namespace {

const std::vector<std::string> kSectionNames = {".ShellClassInfo", "ViewState", "Other", "S", "a]b", "x y", "[q", "#s"};
const std::vector<std::string> kKeyNames = {"IconFile", "IconIndex", "TaskId", "InfoTip", "k", "a b", "#k", "[k", "k]", ";k"};
const std::vector<std::string> kValues = {"",        "v",         "1",       "x y",     " spaced ",      "\"quoted\"",
                                          "'q'",     "\"",        "\"\"",    "a=b",     "; not comment", "[x]",
                                          "tab\tin", "C:\\d\\r.icl", "'",   "\" x \""};
// The empty string is there three times, so Padded adds no blank on a side in 3 of 9 picks.
const std::vector<std::string> kBlanks = {"", "", "", " ", "\t", "  ", " \t ", "\f", " \v\x1A"};

class Random {
public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}

    // Each call takes exactly one number from the engine; count must be above zero.
    std::size_t Below(std::size_t count) { return engine_() % count; }
    bool OneIn(std::size_t count) { return Below(count) == 0; }
    const std::string& Pick(const std::vector<std::string>& from) { return from[Below(from.size())]; }

    // The name with each letter in upper or lower case at random.
    std::string InAnyCase(std::string name) {
        // Only ASCII letters change case, by the 32 between 'a' and 'A'. Every character still
        // costs a draw, so the draws used depend on the name's length.
        for (char& c : name)
            if (OneIn(2)) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : (c >= 'A' && c <= 'Z' ? c + 32 : c));
        return name;
    }

    std::string Padded(const std::string& text) { return Pick(kBlanks) + text + Pick(kBlanks); }

private:
    // The standard fixes mt19937's output for a seed, so a printed seed replays the same case on
    // any platform.
    std::mt19937 engine_;
};

std::string SectionLine(Random& random) {
    std::string line = random.Pick(kBlanks) + "[" + random.Padded(random.InAnyCase(random.Pick(kSectionNames)));
    // Missing "]" in 1 of 8 lines, text after it in 1, a doubled "]" in 1, and a plain header in
    // the other 5.
    switch (random.Below(8)) {
        case 0: return line;  // no closing bracket
        case 1: return line + "] trailing text";
        case 2: return line + "]]";
        default: return line + "]" + random.Pick(kBlanks);
    }
}

std::string KeyLine(Random& random) {
    const std::string key = random.Pick(kBlanks) + random.InAnyCase(random.Pick(kKeyNames)) + random.Pick(kBlanks);
    switch (random.Below(10)) {
        case 0: return key;  // no "="
        // A line whose key name is empty, as in "=v".
        case 1: return random.Pick(kBlanks) + "=" + random.Pick(kValues);
        default: return key + "=" + random.Padded(random.Pick(kValues));
    }
}

std::string OtherLine(Random& random) {
    switch (random.Below(5)) {
        case 0: return "";
        case 1: return random.Pick(kBlanks);
        case 2: return random.Pick(kBlanks) + ";" + random.Pick(kValues);
        case 3: return random.Pick(kBlanks) + ";" + random.InAnyCase(random.Pick(kKeyNames)) + "=v";
        // A "#" line is no comment to the profile functions, so this makes a key whose name starts
        // with "#".
        default: return random.Pick(kBlanks) + "#" + random.InAnyCase(random.Pick(kKeyNames)) + "=v";
    }
}

// CR LF, LF, either at random, or one of the three at random.
std::string LineEnd(Random& random, std::size_t endings) {
    switch (endings) {
        case 0: return "\r\n";
        case 1: return "\n";
        case 2: return random.OneIn(2) ? "\r\n" : "\n";
        // A lone CR in 1 of 3 lines; CR LF and LF take half of the other 2 in 3 each.
        default: return random.OneIn(3) ? "\r" : random.OneIn(2) ? "\r\n" : "\n";
    }
}

std::string Text(Random& random) {
    // One file in eight mixes all three ends. Each other file keeps to one of CR LF, LF or a
    // random mix of the two.
    const std::size_t endings = random.OneIn(8) ? 3 : random.Below(3);
    std::string text;
    // Zero lines makes an empty file.
    const std::size_t lines = random.Below(14);
    for (std::size_t i = 0; i < lines; ++i) {
        const std::size_t kind = random.Below(10);
        text += kind < 3 ? SectionLine(random) : kind < 8 ? KeyLine(random) : OtherLine(random);
        if (i + 1 == lines && random.OneIn(4)) break;  // a last line without its end
        text += LineEnd(random, endings);
    }
    return text;
}

IniOperation Operation(Random& random) {
    const std::string section = random.Padded(random.InAnyCase(random.Pick(kSectionNames)));
    const std::string key = random.Padded(random.InAnyCase(random.Pick(kKeyNames)));
    // Both names are drawn before the kind, so every operation takes the same draws. A third of
    // operations delete, and two thirds write.
    switch (random.Below(6)) {
        case 0: return {IniOperation::Kind::DeleteSection, section, "", ""};
        case 1: return {IniOperation::Kind::DeleteKey, section, key, ""};
        default: return {IniOperation::Kind::Write, section, key, random.Pick(kValues)};
    }
}

std::string Visible(const std::string& text) {
    std::string shown;
    for (char c : text) {
        if (c == '\r') shown += "\\r";
        else if (c == '\n') shown += "\\n\n    ";
        else if (c == '\t') shown += "\\t";
        else if (c == '\v') shown += "\\v";
        else if (c == '\f') shown += "\\f";
        else if (c == '\x1A') shown += "^Z";
        else shown += c;
    }
    return shown;
}

}  // namespace

IniCase MakeIniCase(std::uint32_t seed) {
    Random random(seed);
    IniCase made{seed, Text(random), {}, {}, {}};
    // One to three operations.
    const std::size_t operations = 1 + random.Below(3);
    for (std::size_t i = 0; i < operations; ++i) made.operations.push_back(Operation(random));
    for (const IniOperation& operation : made.operations) {
        made.probeSections.push_back(operation.section);
        // A DeleteSection has an empty key, so it adds no probe key.
        if (!operation.key.empty()) made.probeKeys.push_back(operation.key);
    }
    // One extra section and two extra keys, in random case and with blanks around.
    for (int i = 0; i < 1; ++i) made.probeSections.push_back(random.Padded(random.InAnyCase(random.Pick(kSectionNames))));
    for (int i = 0; i < 2; ++i) made.probeKeys.push_back(random.Padded(random.InAnyCase(random.Pick(kKeyNames))));
    return made;
}

std::string Describe(const IniCase& iniCase) {
    std::string text = "seed " + std::to_string(iniCase.seed) + "\n  file:\n    " + Visible(iniCase.text) + "\n  operations:\n";
    for (const IniOperation& operation : iniCase.operations) {
        switch (operation.kind) {
            case IniOperation::Kind::Write: text += "    write"; break;
            case IniOperation::Kind::DeleteKey: text += "    delete key"; break;
            case IniOperation::Kind::DeleteSection: text += "    delete section"; break;
        }
        text += " [" + Visible(operation.section) + "]";
        if (operation.kind != IniOperation::Kind::DeleteSection) text += " \"" + Visible(operation.key) + "\"";
        if (operation.kind == IniOperation::Kind::Write) text += " = \"" + Visible(operation.value) + "\"";
        text += "\n";
    }
    return text;
}

}  // namespace fq::test
