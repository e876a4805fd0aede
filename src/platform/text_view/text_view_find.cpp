// Finding a needle in the read-only text view: every occurrence at once, over a text of
// megabytes within a keystroke's time.

#include <QtCore/QStringMatcher>

#include <algorithm>

#include "text_view/text_view.h"

namespace quorvel::platform::detail {

namespace {

// Needles up to this many UTF-16 units are searched by their first character.
constexpr qsizetype short_needle = 8;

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

qsizetype TextView::mark_matches(QStringView needle, bool match_case,
                                 const QTextCharFormat& format) {
    highlight_format_ = format;
    viewport()->update();
    if (needle.isEmpty()) {
        highlights_ = {};  // no search going on: the room goes too
        return 0;
    }
    highlights_.clear();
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
    const qsizetype length = needle.size();
    if (length > short_needle) {
        // The matcher's skip table is built once for all the occurrences; a long needle is found
        // at most size / length times, so the cost of each search start does not add up.
        const QStringMatcher matcher(needle, Qt::CaseSensitive);
        for (qsizetype at = matcher.indexIn(text, 0); at >= 0;
             at = matcher.indexIn(text, at + length)) {
            highlights_.push_back({at, at + length});
        }
        return std::ssize(highlights_);
    }
    // A short needle can occur a million times (a space, a quote): a plain pass over the text
    // counts them, the marks get their room at once, and a second pass writes them.
    const char16_t* units = text.utf16();
    const char16_t* wanted = needle.utf16();
    const qsizetype last_start = text.size() - length;
    const auto each_match = [&](auto&& found) {
        for (qsizetype at = 0; at <= last_start; ++at) {
            if (units[at] == wanted[0] && std::equal(wanted + 1, wanted + length, units + at + 1)) {
                found(at);
                at += length - 1;
            }
        }
    };
    qsizetype count = 0;
    each_match([&](qsizetype) { ++count; });
    highlights_.reserve(static_cast<std::size_t>(count));
    each_match([&](qsizetype at) { highlights_.push_back({at, at + length}); });
    return count;
}

}  // namespace quorvel::platform::detail
