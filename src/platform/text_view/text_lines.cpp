/*
 * Keeps a text with an index of its lines, so a line can be found by number or by offset without
 * scanning the text. The index holds the offset where each line starts, in ascending order from 0,
 * next to the length of the longest line. assign builds both from scratch, and replace updates
 * them around the edit.
 */
#include "text_view/text_lines.h"

#include <algorithm>

namespace quorvel::platform::detail {

void TextLines::assign(QString text) {
    text_ = std::move(text);
    starts_.clear();
    // Even an empty text has one line. "ab\ncd" gives the starts 0 and 3.
    starts_.push_back(0);
    longest_ = 0;
    const QStringView all(text_);
    for (qsizetype at = all.indexOf(u'\n'); at >= 0; at = all.indexOf(u'\n', at + 1)) {
        starts_.push_back(at + 1);
    }
    longest_ = longest_of(0, line_count() - 1);
}

void TextLines::replace(TextRange range, QStringView with) {
    const qsizetype first = line_of(range.start);
    const qsizetype last = line_of(range.end);
    // A "\r" typed or removed before a line break changes the length of the line before it.
    const qsizetype from = std::max<qsizetype>(0, first - 1);
    // Must be measured before the text changes, as line lengths are read from it.
    const qsizetype old_longest = longest_of(from, std::min(last + 1, line_count() - 1));
    text_.replace(range.start, range.end - range.start, with.data(), with.size());
    const qsizetype shift = with.size() - (range.end - range.start);
    // Starts after the replaced range move; those inside it go, and the new text brings its own.
    std::vector<qsizetype> added;
    for (qsizetype at = with.indexOf(u'\n'); at >= 0; at = with.indexOf(u'\n', at + 1)) {
        added.push_back(range.start + at + 1);
    }
    // The start of the first touched line stays. Replacing offsets 1 to 4 of "ab\ncd\nef" with "x"
    // drops start 3 and moves 6 by -2 to 4, giving "axd\nef".
    const auto begin = starts_.begin() + first + 1;
    const auto end = starts_.begin() + last + 1;
    for (auto start = end; start != starts_.end(); ++start) {
        *start += shift;
    }
    const auto at = starts_.erase(begin, end);
    starts_.insert(at, added.begin(), added.end());
    const qsizetype new_last = std::min(first + std::ssize(added) + 1, line_count() - 1);
    const qsizetype new_longest = longest_of(from, new_last);
    // A full scan is needed only when the edited lines held the maximum and have become shorter.
    if (new_longest >= longest_) {
        longest_ = new_longest;
    } else if (old_longest == longest_) {
        // The longest line may have been the one shortened.
        longest_ = longest_of(0, line_count() - 1);
    }
}

qsizetype TextLines::longest_of(qsizetype first, qsizetype last) const {
    qsizetype longest = 0;
    for (qsizetype line = first; line <= last; ++line) {
        longest = std::max(longest, line_length(line));
    }
    return longest;
}

qsizetype TextLines::line_end(qsizetype line) const {
    const auto next = static_cast<std::size_t>(line) + 1;
    if (next >= starts_.size()) {
        return text_.size();
    }
    qsizetype end = starts_[next] - 1;
    if (end > starts_[next - 1] && text_[end - 1] == u'\r') {
        --end;
    }
    return end;
}

QStringView TextLines::line_text(qsizetype line) const {
    const qsizetype start = line_start(line);
    return QStringView(text_).sliced(start, line_end(line) - start);
}

qsizetype TextLines::line_of(qsizetype offset) const {
    // An offset equal to a start belongs to the line that begins there.
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
    return static_cast<qsizetype>(after - starts_.begin()) - 1;
}

qsizetype TextLines::valid_offset(qsizetype offset) const {
    offset = std::clamp<qsizetype>(offset, 0, text_.size());
    // Moves an offset out of a line break: in "ab\r\ncd", 3 becomes 2.
    return std::min(offset, line_end(line_of(offset)));
}

}  // namespace quorvel::platform::detail
