// The ini layer (IniDocument, which stands in for the profile functions on
// Linux) against the Windows profile functions themselves, on thousands of
// generated files and operations. Each case writes its file twice: the
// platform's Windows profile functions edit one copy, IniDocument edits the
// same text, and then each side reads back what its file holds: the section
// names, the key names of every section and of other names looked for, and
// the value of every key. The Windows functions also read IniDocument's file,
// which must mean the same to them. The bytes may differ: IniDocument keeps
// the lines it does not change, Windows writes the file in its own form.
//
// The platform's Windows functions call the system's as they are, but for
// the two differences profile.h keeps on purpose: the names passed in are
// trimmed for removals and key lists too, and the key names are read from
// the section's lines, because the system's own list of them ends at a key
// with an empty name ("=value") and is empty when such a key comes first (a
// caller would take the section for empty and remove the user's keys).
//
// A mismatch prints the case's seed, file and operations;
// FQ_INI_CASE_SEED=<seed> runs that case alone.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "IniCases.h"
#include "TempFolder.h"
#include "inidocument.h"
#include "profile.h"
#include "widetext_win.h"

namespace {

using fq::test::IniCase;
using fq::test::IniOperation;
using platform::IniDocument;

constexpr std::uint32_t kFirstSeed = 20240611;
constexpr std::uint32_t kCases = 3000;
const std::string kMissing = "<none>";

// What a file reads as, through the Windows functions or the ini layer.
class Reader {
public:
    virtual ~Reader() = default;
    virtual std::vector<std::string> SectionNames() const = 0;
    virtual std::vector<std::string> KeyNames(const std::string& section) const = 0;
    virtual bool HasSection(const std::string& section) const = 0;
    virtual std::string Value(const std::string& section, const std::string& key) const = 0;
};

// The Windows side: the platform's profile functions on a file.
class WindowsFile : public Reader {
public:
    explicit WindowsFile(std::string path) : path_(std::move(path)) {}
    ~WindowsFile() override {
        FlushCache();
        DeleteFileW(platform::win::WideFromUtf8(path_).c_str());
    }

    std::vector<std::string> SectionNames() const override { return platform::ProfileSectionNames(path_); }
    std::vector<std::string> KeyNames(const std::string& section) const override {
        return platform::ProfileKeyNames(path_, section);
    }
    bool HasSection(const std::string& section) const override { return platform::ProfileHasSection(path_, section); }
    std::string Value(const std::string& section, const std::string& key) const override {
        return platform::ReadProfileValue(path_, section, key, kMissing);
    }

    void Apply(const IniOperation& operation) const {
        switch (operation.kind) {
            case IniOperation::Kind::Write:
                platform::WriteProfileValue(path_, operation.section, operation.key, operation.value);
                break;
            case IniOperation::Kind::DeleteKey: platform::DeleteProfileKey(path_, operation.section, operation.key); break;
            case IniOperation::Kind::DeleteSection: platform::DeleteProfileSection(path_, operation.section); break;
        }
        FlushCache();  // what is read next comes from the file
    }

private:
    void FlushCache() const { WritePrivateProfileStringW(nullptr, nullptr, nullptr, platform::win::WideFromUtf8(path_).c_str()); }

    std::string path_;
};

// The ini layer's side: a document read from the text it wrote.
class Document : public Reader {
public:
    explicit Document(const std::string& text) : document_(IniDocument::FromBytes(text)) {}

    std::vector<std::string> SectionNames() const override { return document_.SectionNames(); }
    std::vector<std::string> KeyNames(const std::string& section) const override { return document_.KeyNames(section); }
    bool HasSection(const std::string& section) const override { return document_.HasSection(section); }
    std::string Value(const std::string& section, const std::string& key) const override {
        return document_.Value(section, key).value_or(kMissing);
    }

    void Apply(const IniOperation& operation) {
        switch (operation.kind) {
            case IniOperation::Kind::Write: document_.SetValue(operation.section, operation.key, operation.value); break;
            case IniOperation::Kind::DeleteKey: document_.RemoveKey(operation.section, operation.key); break;
            case IniOperation::Kind::DeleteSection: document_.RemoveSection(operation.section); break;
        }
        document_ = IniDocument::FromBytes(document_.Text());
    }

    std::string Text() const { return document_.Text(); }

private:
    IniDocument document_;
};

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "'" : ", '") + name + "'";
    return "{" + text + "}";
}

// The names of both lists and then the extra ones, each once.
std::vector<std::string> Union(std::vector<std::string> names, const std::vector<std::string>& more,
                               const std::vector<std::string>& extra) {
    for (const auto* list : {&more, &extra})
        for (const std::string& name : *list)
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    return names;
}

// Every fact on which the two readers differ, one line each: the section
// names, and for each section either lists or was looked for, whether it is
// there, its key names and the value of each key either lists or was looked for.
std::string Differences(const Reader& expected, const Reader& actual, const IniCase& iniCase) {
    std::string text;
    const auto differ = [&](const std::string& fact, const std::string& left, const std::string& right) {
        if (left != right) text += "    " + fact + ": " + left + " but " + right + "\n";
    };
    const std::vector<std::string> sections = expected.SectionNames(), actualSections = actual.SectionNames();
    differ("section names", Joined(sections), Joined(actualSections));
    for (const std::string& section : Union(sections, actualSections, iniCase.probeSections)) {
        differ("[" + section + "] is there", expected.HasSection(section) ? "yes" : "no", actual.HasSection(section) ? "yes" : "no");
        const std::vector<std::string> keys = expected.KeyNames(section), actualKeys = actual.KeyNames(section);
        differ("[" + section + "] key names", Joined(keys), Joined(actualKeys));
        for (const std::string& key : Union(keys, actualKeys, iniCase.probeKeys))
            differ("[" + section + "] '" + key + "'", "'" + expected.Value(section, key) + "'", "'" + actual.Value(section, key) + "'");
    }
    return text;
}

// Runs one case; the description of every mismatch, empty when none.
std::string Compare(const IniCase& iniCase, const fq::test::TempFolder& folder) {
    const std::string name = std::to_string(iniCase.seed) + ".ini";
    const WindowsFile windows(folder.WriteFile("windows-" + name, iniCase.text));
    Document ours(iniCase.text);
    for (const IniOperation& operation : iniCase.operations) {
        windows.Apply(operation);
        ours.Apply(operation);
    }
    const WindowsFile windowsReadingOurs(folder.WriteFile("ours-" + name, ours.Text()));
    std::string found;
    if (const std::string differences = Differences(windows, ours, iniCase); !differences.empty())
        found += "  read back (Windows but the ini layer):\n" + differences;
    if (const std::string differences = Differences(ours, windowsReadingOurs, iniCase); !differences.empty())
        found += "  the ini layer's file (the ini layer but Windows):\n" + differences;
    return found.empty() ? found : Describe(iniCase) + found;
}

TEST(IniComparison, TheIniLayerReadsAndEditsAsTheWindowsFunctionsDo) {
    fq::test::TempFolder folder;
    std::uint32_t first = kFirstSeed, count = kCases;
    if (const char* replay = std::getenv("FQ_INI_CASE_SEED")) {
        first = static_cast<std::uint32_t>(std::strtoul(replay, nullptr, 10));
        count = 1;
    }
    int mismatches = 0;
    for (std::uint32_t seed = first; seed < first + count; ++seed) {
        const std::string mismatch = Compare(fq::test::MakeIniCase(seed), folder);
        if (mismatch.empty()) continue;
        if (++mismatches <= 20) ADD_FAILURE() << mismatch;
    }
    EXPECT_EQ(mismatches, 0) << "cases that differ, of " << count;
}

}  // namespace
