/*
 * Reads the user's shell icon size from the registry, writes it back one smaller, has everyone
 * told, then writes the exact text read and tells everyone again. RegistryIconSizeSetting maps
 * registry outcomes onto IconSizeSetting's Found and Written values, and RefreshIcons works only
 * through that interface, so another setting can be passed in its place. WriteOrRaise turns a
 * failed write into IconRefreshError and a key that has vanished into false.
 */
#include "IconRefresh.h"

#include "integertext.h"
#include "registry.h"

namespace fennquill {
namespace {

const char kWindowMetrics[] = "Control Panel\\Desktop\\WindowMetrics";

class RegistryIconSizeSetting : public IconSizeSetting {
public:
    Reading Read() override {
        // ExistingOnly creates nothing, so a missing WindowMetrics key is reported as NoKey rather
        // than made.
        platform::RegistryKey key(kWindowMetrics, platform::RegistryKey::Opening::ExistingOnly);
        if (!key.IsOpen()) return {Found::NoKey, {}};
        switch (key.TypeOf(kIconSizeValue)) {
            case platform::RegistryKey::ValueType::Missing: return {Found::NoValue, {}};
            // Any value type but a string gives NotAString, which RefreshIcons raises for.
            case platform::RegistryKey::ValueType::Other: return {Found::NotAString, {}};
            case platform::RegistryKey::ValueType::String: break;
        }
        return {Found::Text, key.ReadString(kIconSizeValue)};
    }

    Written Write(const std::string& text) override {
        platform::RegistryKey key(kWindowMetrics, platform::RegistryKey::Opening::ExistingOnly);
        if (!key.IsOpen()) return Written::NoKey;
        return key.WriteString(kIconSizeValue, text) ? Written::Yes : Written::Failed;
    }
};

// True when written; false when the key was gone; raises for a failed write.
bool WriteOrRaise(IconSizeSetting::Written written) {
    if (written == IconSizeSetting::Written::Failed)
        throw IconRefreshError(std::string("Failed to set data for '") + kIconSizeValue + "'");
    return written == IconSizeSetting::Written::Yes;
}

}  // namespace

std::unique_ptr<IconSizeSetting> UserIconSizeSetting() { return std::make_unique<RegistryIconSizeSetting>(); }

bool RefreshIcons(IconSizeSetting& setting, const std::function<void()>& broadcast) {
    const IconSizeSetting::Reading reading = setting.Read();
    if (reading.found == IconSizeSetting::Found::NotAString)
        throw IconRefreshError(std::string("Invalid data type for '") + kIconSizeValue + "'");
    // A missing key, a missing value or empty text returns false before anything is written.
    if (reading.found != IconSizeSetting::Found::Text || reading.text.empty()) return false;
    int size = 0;
    if (!platform::TryTextToInt(reading.text, size))
        throw IconRefreshError("'" + reading.text + "' is not a valid integer value");

    // For example, text "32" parses to 32 and "31" is written. Widening to long long keeps the
    // smallest int from overflowing when one is taken off.
    if (!WriteOrRaise(setting.Write(std::to_string(static_cast<long long>(size) - 1)))) return false;
    broadcast();

    // The user's setting must not stay one smaller: a failed restore gets a
    // second try before it is reported.
    IconSizeSetting::Written restored = setting.Write(reading.text);
    // The restore writes the text as read, not the parsed number, so " 32" would come back
    // unchanged.
    if (restored != IconSizeSetting::Written::Yes) restored = setting.Write(reading.text);
    if (!WriteOrRaise(restored)) return false;
    broadcast();
    return true;
}

}  // namespace fennquill
