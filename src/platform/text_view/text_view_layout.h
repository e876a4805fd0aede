#pragma once

// Inside the platform library: where the characters of the read-only text view go, laid out
// only where someone looks. Lines are never wrapped. A line longer than `piece_length` is cut
// into pieces laid out on their own and placed side by side, so a two-megabyte line costs one
// or two short layouts wherever it is scrolled to, not a layout of the whole line. Widths not
// measured yet are estimated from the font's average character width (exact for plain text in
// a fixed-pitch font), and replaced by the measured width once a piece is laid out.

#include <QtCore/QList>
#include <QtGui/QFont>
#include <QtGui/QTextLayout>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "text_view/text_lines.h"

namespace quorvel::platform::detail {

// The characters [from, from + length) of `text` as the view draws them: each character Qt's
// layout would break a line at, or draw as nothing where a line break was meant (a "\r" not
// before "\n", "\v", "\f", U+0085, U+2028, U+2029), is a space; line breaks and offsets stay.
[[nodiscard]] QString as_drawn(const QString& text, qsizetype from, qsizetype length);

// Character formats (colours, weight) for parts of lines: the seam for syntax highlighting.
// The view asks only for the pieces it lays out, which are those in or near view, and asks
// again after `TextView::restyle()`.
class LineStyler {
  public:
    virtual ~LineStyler() = default;
    // Formats for the characters [from, to) of line `line`, whose whole text is `text`; the
    // ranges' starts count from `from`.
    virtual QList<QTextLayout::FormatRange> style(qsizetype line, QStringView text, qsizetype from,
                                                  qsizetype to) const = 0;
};

class TextViewLayout {
  public:
    // The most UTF-16 units laid out as one piece.
    static constexpr qsizetype piece_length = 512;

    explicit TextViewLayout(const TextLines& lines) : lines_(lines) {}

    // Forgets pieces and layouts; after the text changed.
    void reset();
    // Forgets layouts and measurements and takes the font's metrics.
    void set_font(const QFont& font);
    void set_styler(std::shared_ptr<const LineStyler> styler);
    // Forgets layouts, so styles are asked for again.
    void restyle();

    int line_height() const { return line_height_; }
    double char_width() const { return char_width_; }
    // The width of the widest line: measured where laid out, estimated elsewhere.
    double content_width() const;

    // The pieces of a line, their document offsets and their place from the line's start.
    int piece_count(qsizetype line);
    TextRange piece(qsizetype line, int index);
    double piece_x(qsizetype line, int index);
    double piece_width(qsizetype line, int index);
    // The piece under `x`, clamped to the line's pieces.
    int piece_at_x(qsizetype line, double x);
    // The piece holding `offset`; at a boundary between two pieces the later one.
    int piece_of(qsizetype line, qsizetype offset);

    // The piece laid out (once, then kept until `evict`); its one QTextLine starts at (0, 0).
    // The reference is good until the next call.
    const QTextLayout& layout(qsizetype line, int index);
    // Drops the layouts not used since the last call, once many are kept.
    void evict();

    // The x of the caret before `offset`, from the line's start.
    double x_of(qsizetype offset);
    // The caret position nearest to `x` (from the line's start) in `line`.
    qsizetype offset_at(qsizetype line, double x);
    // The caret position after or before `offset` by character cluster or word; across line
    // breaks as one step. At the ends of the text the offset itself.
    qsizetype next_position(qsizetype offset, QTextLayout::CursorMode mode);
    qsizetype previous_position(qsizetype offset, QTextLayout::CursorMode mode);

  private:
    // A few screens' worth, so scrolling back and forth lays nothing out again.
    static constexpr std::size_t kept_layouts = 1024;
    struct Piece {
        qsizetype start;    // from the line's start
        double width = -1;  // measured, or -1
    };
    struct Laid {
        std::unique_ptr<QTextLayout> layout;
        std::uint64_t used = 0;
    };
    // The pieces of a line longer than piece_length, cut when first asked for.
    std::vector<Piece>& long_line(qsizetype line);
    bool is_long(qsizetype line) const { return lines_.line_length(line) > piece_length; }
    double estimate(qsizetype length) const { return static_cast<double>(length) * char_width_; }
    static std::uint64_t key(qsizetype line, int index) {
        return (static_cast<std::uint64_t>(line) << 24) | static_cast<std::uint64_t>(index);
    }

    const TextLines& lines_;
    QFont font_;
    int line_height_ = 16;
    double char_width_ = 8;
    double tab_width_ = 32;
    double measured_widest_ = 0;
    std::shared_ptr<const LineStyler> styler_;
    std::unordered_map<qsizetype, std::vector<Piece>> long_lines_;
    std::unordered_map<std::uint64_t, Laid> laid_;
    std::uint64_t generation_ = 1;
};

}  // namespace quorvel::platform::detail
