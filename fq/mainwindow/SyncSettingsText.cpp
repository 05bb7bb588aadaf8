/*
 * Builds the text that the show option prints: server, user, the password status the caller passes
 * in, the accepted certificate as a fingerprint, one line per project of the plan with its syncing
 * state, then the added and the declined list addresses. An empty value or an empty group prints
 * as "(none)". For the password, only the caller's status string appears.
 */
#include "SyncSettingsText.h"

#include <algorithm>
#include <sstream>

#include "CertificateDigest.h"

namespace fq {
namespace {

std::string OrNone(const std::string& text) { return text.empty() ? "(none)" : text; }

// The state keeps the digest as hex, so it is turned back into bytes for FingerprintOf to format.
// An empty digest means no certificate was accepted.
std::string CertificateText(const std::string& hex) {
    if (hex.empty()) return "(none)";
    return "SHA-256 " + FingerprintOf(QByteArray::fromHex(QByteArray::fromStdString(hex))).toStdString();
}

// A project found in state.lists reports that list's address. This is checked first, so a project
// that also waits in startSyncing still reports its list. Only the first list carrying the
// identifier counts.
std::string ProjectSyncing(const sync::SyncState& state, const std::string& projectId) {
    const auto list = std::find_if(state.lists.begin(), state.lists.end(),
                                   [&](const sync::ListState& l) { return l.projectId == projectId; });
    if (list != state.lists.end()) return "syncs with " + list->url;
    if (std::find(state.startSyncing.begin(), state.startSyncing.end(), projectId) != state.startSyncing.end())
        return "starts syncing at the next sync";
    return "does not sync";
}

// Each address goes on its own indented line under the heading. An empty vector prints a single
// "(none)" line, so the heading never stands alone.
void WriteAddresses(std::ostream& text, const char* heading, const std::vector<std::string>& addresses) {
    text << heading << '\n';
    for (const std::string& url : addresses) text << "  " << url << '\n';
    if (addresses.empty()) text << "  (none)\n";
}

}  // namespace

std::string SyncSettingsText(const sync::SyncState& state, const TSFProjectCollection& plan,
                             const std::string& passwordStatus) {
    std::ostringstream text;
    text << "Server: " << OrNone(state.server) << '\n'
         << "User: " << OrNone(state.user) << '\n'
         << "Password: " << passwordStatus << '\n'
         << "Accepted certificate: " << CertificateText(state.certificate) << '\n'
         << "Projects:\n";
    // Projects come from the plan, not from the state, so a project the state names but the plan
    // lacks is not listed.
    for (int p = 0; p < plan.Count(); ++p) {
        const TSFProject& project = plan.Items(p);
        text << "  " << project.ProjectName << " [" << project.ID << "]: " << ProjectSyncing(state, project.ID) << '\n';
    }
    if (plan.Count() == 0) text << "  (none)\n";
    WriteAddresses(text, "Lists added by their address:", state.addedLists);
    WriteAddresses(text, "Lists declined:", state.declinedLists);
    return text.str();
}

}  // namespace fq
