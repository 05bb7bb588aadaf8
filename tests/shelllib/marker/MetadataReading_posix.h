#pragma once
// A folder's GIO metadata as GNOME Files, Nemo and Thunar read it, and as a
// user sets it in their properties dialogs: through GIO, on the session bus
// of DBUS_SESSION_BUS_ADDRESS.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fennquill::test {

struct FolderMetadata {
    std::optional<std::string> customIcon;
    std::vector<std::string> emblems;
    bool operator==(const FolderMetadata&) const = default;
};

FolderMetadata MetadataOf(const std::string& folder);

// Every metadata attribute of the folder, each value as GIO writes it as text.
std::map<std::string, std::string> AllMetadataOf(const std::string& folder);

void SetCustomIcon(const std::string& folder, const std::string& uri);
void SetMetadataText(const std::string& folder, const char* attribute, const std::string& value);
void SetEmblems(const std::string& folder, const std::vector<std::string>& emblems);

// The file URI of a path, as GIO writes it.
std::string FileUri(const std::string& path);

}  // namespace fennquill::test
