#pragma once
// A server certificate's SHA-256 digest as the user sees and gives it
// ("AB:CD:…", as certificate fingerprints are shown) and as the sync state
// keeps it (lower-case hex).
#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

namespace fq {

QString FingerprintOf(const QByteArray& digest);

// The state's form of a digest given as 64 hex digits, or as 32 pairs of
// them between colons, in either case; nothing for any other text.
std::optional<std::string> CertificateDigestOf(const std::string& text);

}  // namespace fq
