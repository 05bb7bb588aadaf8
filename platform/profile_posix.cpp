#include <optional>

#include "fileattributes.h"
#include "fileio.h"
#include "inidocument.h"
#include "profile.h"

namespace platform {
namespace {

constexpr ReadRules kProfileReading{Links::NotFollowed, kProfileFileLimit};

// Writes the edited document back in one step, replacing whatever is at the
// name rather than writing through it; a read-only file is not written, as
// the profile functions refuse it, nor one that would then be refused.
template <class Edit>
ProfileResult EditProfile(const std::string& file, Edit edit) {
    try {
        IniDocument document = IniDocument::Load(file, kProfileReading);
        const unsigned attributes = GetFileAttributesOf(file);
        if (attributes != kInvalidAttributes && (attributes & kAttributeReadOnly) != 0) return ProfileResult(false);
        if (!edit(document)) return ProfileResult(true);
        const std::string text = document.Text();
        if (text.size() > kProfileFileLimit)
            return ProfileResult(false, "it would grow larger than " + std::to_string(kProfileFileLimit) + " bytes");
        AtomicFileWriter writer(file, Links::NotFollowed);
        writer.Write(text.data(), text.size());
        writer.Commit();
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
    return EditProfile(file, [&](IniDocument& document) {
        document.SetValue(section, key, value);
        return true;
    });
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
