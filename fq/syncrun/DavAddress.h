#pragma once
// An address the user gives for a server or a task list, in the Sync dialog
// or on the command line: http or https with a host, and neither a user nor
// a password in it (they would be written into the state file). Kept in the
// form a sync writes addresses back in (QUrl's: the scheme and the host in
// lower case), so that the secret store's account and the lists' addresses
// stay the same texts after a sync.
#include <optional>
#include <string>

namespace fq {

// Nothing when the text is no such address.
std::optional<std::string> DavAddressOf(const std::string& text);

}  // namespace fq
