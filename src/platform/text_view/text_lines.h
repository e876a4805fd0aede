#pragma once

// Inside the platform library: a text with the index of its lines, for the text view.
// Offsets are UTF-16 positions in the text. A line ends before "\n" or "\r\n"; the text after
// the last "\n" is a line too (empty when the text ends in "\n"), so an empty text has one line.

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <vector>

namespace quorvel::platform::detail {

// A range of offsets, `start` included and `end` not.
struct TextRange {
    qsizetype start = 0;
    qsizetype end = 0;

    bool empty() const { return start >= end; }
    bool operator==(const TextRange&) const = default;
};

class TextLines {
  public:
    // Takes the text and finds its line starts: one pass of a vectorised search, one to three
    // milliseconds for two megabytes of indented JSON.
    void assign(QString text);
    // Replaces the characters `range` (within the text) with `with` and mends the index around
    // them: the cost is the text moved behind the edit and one pass over the line starts.
    void replace(TextRange range, QStringView with);

    const QString& text() const { return text_; }
    qsizetype size() const { return text_.size(); }
    qsizetype line_count() const { return static_cast<qsizetype>(starts_.size()); }
    qsizetype line_start(qsizetype line) const { return starts_[static_cast<std::size_t>(line)]; }
    // The offset after the line's last character, before its "\r\n" or "\n".
    qsizetype line_end(qsizetype line) const;
    qsizetype line_length(qsizetype line) const { return line_end(line) - line_start(line); }
    QStringView line_text(qsizetype line) const;
    // The line holding `offset` (an offset inside a line break belongs to the line it ends).
    qsizetype line_of(qsizetype offset) const;
    // The length of the longest line, in UTF-16 units.
    qsizetype longest_line() const { return longest_; }
    // The offset moved out of a "\r\n" pair (onto the "\r"), and into [0, size()].
    qsizetype valid_offset(qsizetype offset) const;

  private:
    // The longest of the lines [first, last].
    qsizetype longest_of(qsizetype first, qsizetype last) const;
    QString text_;
    std::vector<qsizetype> starts_{0};
    qsizetype longest_ = 0;
};

}  // namespace quorvel::platform::detail
