/*
 * Cuts very long text to a displayable start, and escapes tooltip text as HTML so that Qt shows it
 * literally.
 */
#include "controls/long_text.h"

#include <QtGui/QTextDocument>

namespace quorvel::platform::detail {

QString start_of_long_text(const QString& text) {
    if (text.size() <= longest_shown_text) {
        return text;
    }
    qsizetype end = longest_shown_text;
    // A pair straddling the cut is dropped whole, leaving 4095 units.
    if (text[end - 1].isHighSurrogate()) {
        --end;
    }
    return text.left(end) + QChar(0x2026);
}

QString plain_tool_tip(const QString& text) {
    if (text.isEmpty()) {
        return {};
    }
    return Qt::convertFromPlainText(start_of_long_text(text), Qt::WhiteSpaceNormal);
}

}  // namespace quorvel::platform::detail
