// Finding a needle in the read-only text view: every occurrence at once, over a text of
// megabytes within a keystroke's time.

#include <QtCore/QStringMatcher>

#include "platform/text_view.h"

namespace quorvel::platform::detail {

namespace {

// Simple case folding that keeps every character's length in UTF-16 units, so offsets in the
// folded text are offsets in the text. The rare character whose folded form has another length
// stays as it is.
QString folded_copy(QStringView text) {
    QString folded(text.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(folded.data());
    const char16_t* in = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = in[i];
        if (c < 0x80) {
            out[i] = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 0x20) : c;
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(in[i + 1])) {
            const char32_t folded_char = QChar::toCaseFolded(QChar::surrogateToUcs4(c, in[i + 1]));
            const bool pair = QChar::requiresSurrogates(folded_char);
            out[i] = pair ? QChar::highSurrogate(folded_char) : c;
            out[i + 1] = pair ? QChar::lowSurrogate(folded_char) : in[i + 1];
            ++i;
            continue;
        }
        const char32_t folded_char = QChar::toCaseFolded(static_cast<char32_t>(c));
        out[i] = QChar::requiresSurrogates(folded_char) ? c : static_cast<char16_t>(folded_char);
    }
    return folded;
}

}  // namespace

std::vector<TextRange> TextView::find_all(QStringView needle, bool match_case) {
    std::vector<TextRange> found;
    if (needle.isEmpty()) {
        return found;
    }
    QStringView text = lines_.text();
    QString folded_needle;
    if (!match_case) {
        if (!folded_ready_) {
            folded_ = folded_copy(text);
            folded_ready_ = true;
        }
        text = folded_;
        folded_needle = folded_copy(needle);
        needle = folded_needle;
    }
    // The matcher's skip table is built once for all the occurrences.
    const QStringMatcher matcher(needle, Qt::CaseSensitive);
    const qsizetype length = needle.size();
    for (qsizetype at = matcher.indexIn(text, 0); at >= 0;
         at = matcher.indexIn(text, at + length)) {
        found.push_back({at, at + length});
    }
    return found;
}

}  // namespace quorvel::platform::detail
