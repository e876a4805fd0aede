// Finding a needle in the read-only text view: every occurrence at once, over a text of
// megabytes within a keystroke's time.

#include <QtCore/QStringMatcher>

#include <algorithm>

#include "objects/node.h"
#include "platform/text_controls.h"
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

// Calls `found` with the start of each occurrence of the needle in the text, from the left and
// without overlaps, and returns where the last one ended (0 when none).
template <class Found>
qsizetype each_match(QStringView text, QStringView needle, const QStringMatcher& matcher,
                     Found&& found) {
    const qsizetype length = needle.size();
    qsizetype end = 0;
    if (length > short_needle) {
        // The matcher's skip table is built once for all the occurrences; a long needle is found
        // at most size / length times, so the cost of each search start does not add up.
        for (qsizetype at = matcher.indexIn(text, 0); at >= 0;
             at = matcher.indexIn(text, at + length)) {
            found(at);
            end = at + length;
        }
        return end;
    }
    // A short needle can occur a million times (a space, a quote): a plain pass is cheaper
    // than a search start per occurrence.
    const char16_t* units = text.utf16();
    const char16_t* wanted = needle.utf16();
    const qsizetype last_start = text.size() - length;
    for (qsizetype at = 0; at <= last_start; ++at) {
        if (units[at] == wanted[0] && std::equal(wanted + 1, wanted + length, units + at + 1)) {
            found(at);
            at += length - 1;
            end = at + 1;
        }
    }
    return end;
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
    const QStringMatcher matcher(needle, Qt::CaseSensitive);
    const qsizetype length = needle.size();
    const auto mark = [&](qsizetype at) { highlights_.push_back({at, at + length}); };
    if (length <= short_needle) {
        // A short needle may be found a million times: its marks get their room at once.
        qsizetype count = 0;
        each_match(text, needle, matcher, [&count](qsizetype) { ++count; });
        highlights_.reserve(static_cast<std::size_t>(count));
    }
    each_match(text, needle, matcher, mark);
    return std::ssize(highlights_);
}

}  // namespace quorvel::platform::detail

namespace quorvel::platform {

namespace {

// About a megabyte of text per piece: a few megabytes held at a time.
constexpr std::size_t piece_bytes = std::size_t{1} << 20;

char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Whether only ASCII text can match the needle in this text, so that its bytes can be compared
// with the text's bytes: an ASCII needle, when case is ignored without a "k" where the text
// holds a Kelvin sign nor an "s" where it holds a long s (the characters that fold to them).
bool matched_by_bytes(std::string_view text, std::string_view needle, bool match_case) {
    const bool ascii =
        std::ranges::all_of(needle, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii || match_case) {
        return ascii;
    }
    const auto folds_into = [&](char letter, std::string_view other) {
        return std::ranges::any_of(needle, [letter](char c) { return ascii_lower(c) == letter; }) &&
               text.find(other) != std::string_view::npos;
    };
    return !folds_into('k', "\xE2\x84\xAA") && !folds_into('s', "\xC5\xBF");
}

// CountMatches for such a needle, on the text's bytes, with letter case folded a piece at a
// time unless `match_case`.
std::size_t count_bytes(std::string_view text, std::string needle, bool match_case) {
    if (match_case) {
        std::size_t count = 0;
        for (std::size_t at = text.find(needle); at != std::string_view::npos;
             at = text.find(needle, at + needle.size())) {
            ++count;
        }
        return count;
    }
    std::ranges::transform(needle, needle.begin(), ascii_lower);
    std::size_t count = 0;
    std::string searched;
    searched.reserve(piece_bytes + needle.size());
    for (std::size_t at = 0; at < text.size(); at += piece_bytes) {
        const std::string_view piece = text.substr(at, piece_bytes);
        const std::size_t carried = searched.size();
        searched.resize(carried + piece.size());
        std::ranges::transform(piece, searched.begin() + static_cast<std::ptrdiff_t>(carried),
                               ascii_lower);
        std::size_t last_end = 0;
        for (std::size_t found = searched.find(needle); found != std::string::npos;
             found = searched.find(needle, last_end)) {
            ++count;
            last_end = found + needle.size();
        }
        // What is left after the last match and could still start one.
        const std::size_t keep_from =
            std::max(last_end, searched.size() + 1 - std::min(searched.size() + 1, needle.size()));
        searched.erase(0, keep_from);
    }
    return count;
}

}  // namespace

std::size_t CountMatches(std::string_view text, std::string_view needle, bool match_case) {
    if (needle.empty()) {
        return 0;
    }
    if (matched_by_bytes(text, needle, match_case)) {
        return count_bytes(text, std::string(needle), match_case);
    }
    QString wanted = detail::to_qstring(needle);
    if (!match_case) {
        wanted = detail::folded_copy(wanted);
    }
    if (wanted.isEmpty()) {
        return 0;
    }
    const QStringMatcher matcher(wanted, Qt::CaseSensitive);
    std::size_t count = 0;
    QString carried;  // the end of the last piece, where a match may begin
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = std::min(text.size(), at + piece_bytes);
        // A piece ends where a character begins (a valid one is at most four bytes long), so
        // no sequence is read as two broken halves.
        for (int back = 0; back < 3 && end < text.size() && end > at + 1 &&
                           (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80;
             ++back) {
            --end;
        }
        QString piece = QString::fromUtf8(text.data() + at, static_cast<qsizetype>(end - at));
        if (!match_case) {
            piece = detail::folded_copy(piece);
        }
        const QString searched = carried + piece;
        const qsizetype last_end =
            detail::each_match(searched, wanted, matcher, [&count](qsizetype) { ++count; });
        // What is left after the last match and could still start one.
        carried = searched.mid(std::max(last_end, searched.size() - wanted.size() + 1));
        at = end;
    }
    return count;
}

}  // namespace quorvel::platform
