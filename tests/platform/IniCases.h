#pragma once
// Random ini files and profile operations for comparing the ini layer with
// the Windows profile functions. A case is made from its seed alone, so that
// a printed seed replays it. Text is ASCII: blanks (tabs, and now and then
// a form feed, vertical tab or Ctrl-Z), brackets, "=", comments, empty
// lines, CR LF, LF and now and then a lone CR, names differing in case,
// repeated sections and keys, lines without "=", names with blanks around
// them and a "]" inside.
#include <cstdint>
#include <string>
#include <vector>

namespace fq::test {

struct IniOperation {
    enum class Kind { Write, DeleteKey, DeleteSection };
    Kind kind;
    std::string section;
    std::string key;    // not for DeleteSection
    std::string value;  // only for Write
};

struct IniCase {
    std::uint32_t seed;
    std::string text;
    std::vector<IniOperation> operations;  // one to three, applied in order
    // Names to look up afterwards besides those the file then holds: the
    // names the operations used, and others in any case and with blanks
    // around them.
    std::vector<std::string> probeSections;
    std::vector<std::string> probeKeys;
};

IniCase MakeIniCase(std::uint32_t seed);

// The case as text to print: the seed, the file with its line ends and tabs
// made visible, and the operations.
std::string Describe(const IniCase& iniCase);

}  // namespace fq::test
