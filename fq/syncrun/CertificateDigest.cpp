/*
 * Shows a digest's bytes as upper-case hex pairs between colons, and checks text given in either
 * that form or bare hex before keeping it as lower-case hex.
 */
#include "CertificateDigest.h"

#include <algorithm>
#include <cctype>

namespace fq {
namespace {

constexpr std::size_t kDigestBytes = 32;

bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

bool IsPairsBetweenColons(const std::string& text) {
    // 32 pairs and 31 colons make 95 characters; the character at every index with remainder 2
    // when divided by 3 (2, 5, 8 and so on) must be a colon.
    if (text.size() != kDigestBytes * 3 - 1) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i % 3 == 2 ? text[i] != ':' : !IsHexDigit(text[i])) return false;
    return true;
}

}  // namespace

QString FingerprintOf(const QByteArray& digest) { return QString::fromLatin1(digest.toHex(':').toUpper()); }

std::optional<std::string> CertificateDigestOf(const std::string& text) {
    std::string hex = text;
    // Colons are dropped only from text of exactly that shape, so stray colons stay and fail the
    // length or hex check below.
    if (IsPairsBetweenColons(text)) std::erase(hex, ':');
    if (hex.size() != kDigestBytes * 2 || !std::all_of(hex.begin(), hex.end(), IsHexDigit)) return std::nullopt;
    std::transform(hex.begin(), hex.end(), hex.begin(),
                   [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); });
    return hex;
}

}  // namespace fq
