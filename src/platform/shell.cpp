/*
 * Hands an address to the desktop to open, after checking that it parses strictly and names a
 * scheme.
 */
#include "platform/shell.h"

#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

#include <string>

namespace quorvel::platform {

Status open_web_address(std::string_view address) {
    const QUrl url = QUrl(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())),
                          QUrl::StrictMode);
    const std::string shown(address);
    if (!url.isValid() || url.scheme().isEmpty()) {
        return std::unexpected(
            make_error("Could not open " + shown + ": not a valid web address."));
    }
    if (!QDesktopServices::openUrl(url)) {
        return std::unexpected(
            make_error("Could not open " + shown + ": no application is set up to open it."));
    }
    return {};
}

}  // namespace quorvel::platform
