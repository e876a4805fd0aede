/*
 * Puts UTF-8 text on the system clipboard and reads it back, both through one helper that reports
 * an error while no application object exists.
 */
#include "platform/clipboard.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include "platform/object.h"

namespace quorvel::platform {
namespace {

Result<QClipboard*> the_clipboard() {
    // QGuiApplication::clipboard() needs a running application object, so callers get an error
    // instead.
    if (QGuiApplication::instance() == nullptr) {
        return std::unexpected(Error{invalid_argument_code, "There is no application yet."});
    }
    return QGuiApplication::clipboard();
}

}  // namespace

// The view need not end in a null, so its length is passed along.
Status set_clipboard_text(std::string_view text) {
    auto clipboard = the_clipboard();
    if (!clipboard) {
        return std::unexpected(clipboard.error());
    }
    (*clipboard)
        ->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                  QClipboard::Clipboard);
    return {};
}

Result<std::string> clipboard_text() {
    auto clipboard = the_clipboard();
    if (!clipboard) {
        return std::unexpected(clipboard.error());
    }
    return (*clipboard)->text(QClipboard::Clipboard).toStdString();
}

}  // namespace quorvel::platform
