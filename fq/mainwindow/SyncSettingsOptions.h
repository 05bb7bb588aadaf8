#pragma once
// The arguments of `FQ --sync-settings`, read into what they ask for. Every
// value is checked here (addresses, the certificate's digest, text without
// control characters); the projects they name are looked up in the plan
// later. Nothing here reads a file.
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace fq {

struct SyncSettingsRequest {
    std::optional<std::string> server;  // as DavAddress.h keeps it
    std::optional<std::string> user;
    bool passwordFromInput = false;
    std::optional<std::string> certificate;  // lower-case hex of its SHA-256
    // Projects by identifier or by name, as given.
    std::vector<std::string> projectsToSync;
    std::vector<std::string> projectsToStop;
    std::vector<std::string> listsToAdd;  // as DavAddress.h keeps them
    std::vector<std::string> listsToDecline;
    bool show = false;

    // Some setting of the state file changes (the password is no such one).
    bool ChangesState() const;
};

// What is wrong with the arguments, in one line.
struct ArgumentError {
    std::string message;
};

// arguments: those after --sync-settings; each option as "--name value" or
// "--name=value" (for a value that starts with "--").
std::variant<SyncSettingsRequest, ArgumentError> ParseSyncSettings(const std::vector<std::string>& arguments);

}  // namespace fq
