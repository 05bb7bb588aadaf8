/*
 * Parses the text strictly with QUrl, refuses anything but http or https with a host and no user
 * info, and returns QUrl's own rendering of it.
 */
#include "DavAddress.h"

#include <QUrl>

namespace fq {

std::optional<std::string> DavAddressOf(const std::string& text) {
    const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    if (!url.isValid() || !web || url.host().isEmpty() || !url.userInfo().isEmpty()) return std::nullopt;
    return url.toString().toStdString();
}

}  // namespace fq
