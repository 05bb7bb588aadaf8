#include <optional>

#include "fileattributes.h"
#include "fileio.h"
#include "inidocument.h"
#include "profile.h"
#include "profile_posix.h"

namespace platform {
namespace {

constexpr ReadRules kProfileReading{Links::NotFollowed, kProfileFileLimit};

// The document of a file that may be changed; nothing when it is read-only,
// as the profile functions refuse to write one.
std::optional<IniDocument> LoadedForChange(const std::string& file, LineEnd newLines = LineEnd::CrLf) {
    IniDocument document = IniDocument::Load(file, kProfileReading, newLines);
    if (IsReadOnly(file)) return std::nullopt;
    return document;
}

bool FitsTheLimit(const std::string& text) { return text.size() <= kProfileFileLimit; }

ProfileResult TooLarge() {
    return ProfileResult(false, "it would grow larger than " + std::to_string(kProfileFileLimit) + " bytes");
}

// Writes text in one step, replacing whatever is at the name rather than
// writing through it.
void Replace(const std::string& file, const std::string& text, Durability durability = Durability::NotFlushed) {
    AtomicFileWriter writer(file, Links::NotFollowed, durability);
    writer.Write(text.data(), text.size());
    writer.Commit();
}

// Writes the edited document back, unless the edit changed nothing or the
// file would then be refused.
template <class Edit>
ProfileResult EditProfile(const std::string& file, Edit edit) {
    try {
        std::optional<IniDocument> document = LoadedForChange(file);
        if (!document) return ProfileResult(false);
        if (!edit(*document)) return ProfileResult(true);
        const std::string text = document->Text();
        if (!FitsTheLimit(text)) return TooLarge();
        Replace(file, text);
        return ProfileResult(true);
    } catch (const FileError& error) {
        return ProfileResult(false, error.Cause());
    }
}

std::optional<IniDocument> Loaded(const std::string& file) {
    try {
        return IniDocument::Load(file, kProfileReading);
    } catch (const FileError&) {
        return std::nullopt;
    }
}

IniDocument LoadedOrEmpty(const std::string& file) { return Loaded(file).value_or(IniDocument()); }

}  // namespace

std::string ReadProfileValue(const std::string& file, const std::string& section, const std::string& key,
                              const std::string& defaultValue) {
    return LoadedOrEmpty(file).Value(section, key).value_or(defaultValue);
}

ProfileResult WriteProfileValue(const std::string& file, const std::string& section, const std::string& key,
                                const std::string& value) {
    return WriteProfileValue(file, section, key, value, LineEnd::CrLf);
}

ProfileResult WriteProfileValue(const std::string& file, const std::string& section, const std::string& key,
                                const std::string& value, LineEnd newLines) {
    return WriteProfileValues(file, section, {{key, value}}, newLines);
}

// The text as many single writes of the entries would leave it: all of them
// when the whole fits within the limit, else those before the first entry
// that would not fit (nothing when that is the first).
struct EntriesText {
    std::optional<std::string> text;
    bool complete = true;
};

EntriesText TextWithEntries(IniDocument document, const std::string& section, const ProfileEntries& entries) {
    if (entries.empty()) return {};
    IniDocument whole = document;
    for (const auto& [key, value] : entries) whole.SetValue(section, key, value);
    if (std::string text = whole.Text(); FitsTheLimit(text)) return {std::move(text), true};
    EntriesText fitting{std::nullopt, false};
    for (const auto& [key, value] : entries) {
        document.SetValue(section, key, value);
        std::string text = document.Text();
        if (!FitsTheLimit(text)) break;
        fitting.text = std::move(text);
    }
    return fitting;
}

// Whether the document holds nothing but the section's keys of these
// entries, as writing them to an empty file lays them out: the writer of the
// entries can make all of it again.
bool HoldsOnlyEntries(const IniDocument& document, const std::string& text, const std::string& section,
                      const ProfileEntries& entries, LineEnd newLines) {
    IniDocument entriesAlone = IniDocument::FromBytes({}, newLines);
    for (const auto& entry : entries)
        if (const std::optional<std::string> value = document.Value(section, entry.first))
            entriesAlone.SetValue(section, entry.first, *value);
    return entriesAlone.Text() == text;
}

ProfileResult WriteProfileValues(const std::string& file, const std::string& section, const ProfileEntries& entries) {
    return WriteProfileValues(file, section, entries, LineEnd::CrLf);
}

// The entries written into the document of a file that may be changed.
ProfileResult WriteEntries(const std::string& file, IniDocument document, const std::string& section,
                           const ProfileEntries& entries, LineEnd newLines) {
    try {
        const std::string before = document.Text();
        const Durability durability = HoldsOnlyEntries(document, before, section, entries, newLines)
                                          ? Durability::Disposable
                                          : Durability::NotFlushed;
        const EntriesText written = TextWithEntries(std::move(document), section, entries);
        if (written.text && *written.text != before) Replace(file, *written.text, durability);
        return written.complete ? ProfileResult(true) : TooLarge();
    } catch (const FileError& error) {
        return ProfileResult(false, error.Cause());
    }
}

ProfileResult WriteProfileValues(const std::string& file, const std::string& section, const ProfileEntries& entries,
                                 LineEnd newLines) {
    std::optional<IniDocument> document;
    try {
        document = LoadedForChange(file, newLines);
    } catch (const FileError& error) {
        return ProfileResult(false, error.Cause());
    }
    if (!document) return ProfileResult(false);
    return WriteEntries(file, std::move(*document), section, entries, newLines);
}

ProfileResult WriteProfileValues(const std::string& file, IniDocument document, const std::string& section,
                                 const ProfileEntries& entries, LineEnd newLines) {
    if (IsReadOnly(file)) return ProfileResult(false);
    return WriteEntries(file, std::move(document), section, entries, newLines);
}

ProfileResult DeleteProfileKey(const std::string& file, const std::string& section, const std::string& key) {
    return EditProfile(file, [&](IniDocument& document) { return document.RemoveKey(section, key); });
}

ProfileResult DeleteProfileSection(const std::string& file, const std::string& section) {
    return EditProfile(file, [&](IniDocument& document) { return document.RemoveSection(section); });
}

bool ProfileHasSection(const std::string& file, const std::string& section) {
    return LoadedOrEmpty(file).HasSection(section);
}

std::vector<std::string> ProfileSectionNames(const std::string& file) { return LoadedOrEmpty(file).SectionNames(); }

std::vector<std::string> ProfileKeyNames(const std::string& file, const std::string& section) {
    return LoadedOrEmpty(file).KeyNames(section);
}

bool ProfileIsBlank(const std::string& file) {
    const std::optional<IniDocument> document = Loaded(file);
    return document && document->IsBlank();
}

}  // namespace platform
