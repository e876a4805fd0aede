/*
 * Maps between document offsets, x positions and laid-out text, one line at a time. A line of up
 * to 512 units is a single piece; a longer one is cut by long_line(), and its cuts and measured
 * widths stay in long_lines_ while the QTextLayouts themselves come and go in laid_. Queries go
 * from offset to line, to piece, to layout(), which also records the measured width, so a piece's
 * x can shift when an earlier piece is laid out. Both caches are keyed by line number, so reset()
 * has to follow a change of text.
 */
#include "text_view/text_view_layout.h"

#include <QtCore/QTextBoundaryFinder>
#include <QtGui/QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace quorvel::platform::detail {

namespace {

bool breaks_layout(QChar c) {
    const char16_t u = c.unicode();
    return u == u'\r' || u == u'\v' || u == u'\f' || u == 0x85 || u == 0x2028 || u == 0x2029;
}

// A cut near `cut` (after `floor`) that splits no character cluster. Plain characters below
// the combining marks never join, so most cuts need no search.
qsizetype cluster_boundary(QStringView text, qsizetype cut, qsizetype floor) {
    // Needs 0 < cut < text.size(), since both neighbours are read; long_line() stops before
    // calling with less.
    if (text[cut - 1].unicode() < 0x300 && text[cut].unicode() < 0x300) {
        return cut;
    }
    // Looked for in a small window: a finder over the whole line would classify all of it.
    const qsizetype from = std::max(floor + 1, cut - 32);
    const qsizetype to = std::min(text.size(), cut + 32);
    // With floor 0 and cut 512 in a long text the window is [480, 544), and the cut is position 32
    // in it.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.sliced(from, to - from));
    finder.setPosition(cut - from);
    if (finder.isAtBoundary()) {
        return cut;
    }
    // Position 0 counts as a boundary only because the window starts there, so it proves nothing
    // about the text. As `from` is above `floor`, a cut taken here still leaves the piece at least
    // one unit.
    if (const qsizetype before = finder.toPreviousBoundary(); before > 0) {
        return from + before;
    }
    // The backward search moved the finder, so it is put back first. The window's end is no proof
    // of a boundary either. A cut found here makes the piece longer than piece_length, by at most
    // 31 units.
    finder.setPosition(cut - from);
    if (const qsizetype after = finder.toNextBoundary(); after > 0 && after < to - from) {
        return from + after;
    }
    // One cluster fills the window, so it is split, but not inside a surrogate pair. `cut + 1` may
    // equal text.size(), which ends the loop in long_line() without an empty piece.
    return text[cut - 1].isHighSurrogate() ? cut + 1 : cut;
}

}  // namespace

QString as_drawn(const QString& text, qsizetype from, qsizetype length) {
    const QStringView part = QStringView(text).sliced(from, length);
    // The look-ahead reads the whole text, so a "\r" that ends the range still sees a "\n" just
    // past it.
    const auto shown_as_space = [&text](const QChar* c) {
        const qsizetype next = c - text.constData() + 1;
        return breaks_layout(*c) && !(*c == u'\r' && next < text.size() && text[next] == u'\n');
    };
    const QChar* first = part.data();
    const QChar* end = part.data() + part.size();
    while (first != end && !shown_as_space(first)) {
        ++first;
    }
    // Most texts hold none of them; a whole text is then shared, not copied.
    QString drawn = from == 0 && length == text.size() ? text : part.toString();
    // The first write detaches `drawn` if it shares its data with `text`, so the caller's string
    // stays as it was.
    for (const QChar* c = first; c != end; ++c) {
        if (shown_as_space(c)) {
            drawn[c - part.data()] = u' ';
        }
    }
    return drawn;
}

void TextViewLayout::reset() {
    long_lines_.clear();
    laid_.clear();
    measured_widest_ = 0;
}

void TextViewLayout::set_font(const QFont& font) {
    font_ = font;
    const QFontMetricsF metrics(font);
    // Rounded up so that neighbouring lines do not overlap: a spacing of 15.2 gives 16.
    line_height_ = std::max(1, static_cast<int>(std::ceil(metrics.lineSpacing())));
    char_width_ = std::max(1.0, metrics.averageCharWidth());
    tab_width_ = 4 * metrics.horizontalAdvance(u' ');
    // The cuts do not depend on the font, but the widths stored beside them do.
    reset();
}

void TextViewLayout::set_styler(std::shared_ptr<const LineStyler> styler) {
    styler_ = std::move(styler);
    restyle();
}

// Cuts and widths stay: layout() overwrites a piece's width when it is laid out again, while
// measured_widest_ only grows until reset().
void TextViewLayout::restyle() {
    laid_.clear();
}

double TextViewLayout::content_width() const {
    // At 8 pixels a character a longest line of 1000 units is estimated at 8000; a shorter line of
    // wide characters measured at 9200 would win.
    return std::max(estimate(lines_.longest_line()), measured_widest_);
}

std::vector<TextViewLayout::Piece>& TextViewLayout::long_line(qsizetype line) {
    if (auto found = long_lines_.find(line); found != long_lines_.end()) {
        return found->second;
    }
    const QStringView text = lines_.line_text(line);
    std::vector<Piece> pieces;
    pieces.reserve(static_cast<std::size_t>(text.size() / piece_length + 1));
    // For 1200 plain units the starts are 0, 512 and 1024. For exactly 1024 they are 0 and 512, as
    // the loop breaks before it can add an empty piece.
    for (qsizetype start = 0; start < text.size();) {
        pieces.push_back(Piece{start});
        const qsizetype cut = start + piece_length;
        if (cut >= text.size()) {
            break;
        }
        start = cluster_boundary(text, cut, start);
    }
    // References to values in an unordered_map survive later insertions, so callers may keep this
    // one until reset().
    return long_lines_.emplace(line, std::move(pieces)).first->second;
}

int TextViewLayout::piece_count(qsizetype line) {
    return is_long(line) ? static_cast<int>(long_line(line).size()) : 1;
}

// `index` must be below piece_count(line); it is not checked. The result is in document offsets,
// while Piece::start counts from the line's start.
TextRange TextViewLayout::piece(qsizetype line, int index) {
    const qsizetype start = lines_.line_start(line);
    if (!is_long(line)) {
        return {start, lines_.line_end(line)};
    }
    const auto& pieces = long_line(line);
    const auto at = static_cast<std::size_t>(index);
    const qsizetype end =
        at + 1 < pieces.size() ? start + pieces[at + 1].start : lines_.line_end(line);
    return {start + pieces[at].start, end};
}

double TextViewLayout::piece_width(qsizetype line, int index) {
    if (is_long(line)) {
        const Piece& piece = long_line(line)[static_cast<std::size_t>(index)];
        if (piece.width >= 0) {
            return piece.width;
        }
        const TextRange range = this->piece(line, index);
        return estimate(range.end - range.start);
    }
    // Looked up with find(), so asking for a width neither lays anything out nor leaves an empty
    // entry in laid_.
    if (auto found = laid_.find(key(line, 0)); found != laid_.end()) {
        return found->second.layout->lineAt(0).horizontalAdvance();
    }
    return estimate(lines_.line_length(line));
}

// Adds up the widths of all earlier pieces, measured or estimated, so the cost grows with `index`:
// about 3900 steps at the end of a line of 2,000,000 units. An `index` equal to the piece count
// gives the width of the whole line.
double TextViewLayout::piece_x(qsizetype line, int index) {
    double x = 0;
    for (int i = 0; i < index; ++i) {
        x += piece_width(line, i);
    }
    return x;
}

int TextViewLayout::piece_at_x(qsizetype line, double x) {
    const int count = piece_count(line);
    double right = 0;
    for (int i = 0; i < count; ++i) {
        right += piece_width(line, i);
        // An x on the edge between two pieces goes to the later one: with two pieces 4096 wide,
        // 4096 gives piece 1. A negative x gives piece 0.
        if (x < right) {
            return i;
        }
    }
    return count - 1;
}

int TextViewLayout::piece_of(qsizetype line, qsizetype offset) {
    if (!is_long(line)) {
        return 0;
    }
    const auto& pieces = long_line(line);
    const qsizetype relative = offset - lines_.line_start(line);
    // Finds the first piece that starts after the offset and steps back one. With starts 0, 512
    // and 1024, offset 512 finds the third piece and gives index 1; the line's end gives the last
    // piece.
    const auto after = std::upper_bound(pieces.begin(), pieces.end(), relative,
                                        [](qsizetype at, const Piece& p) { return at < p.start; });
    return std::max(0, static_cast<int>(after - pieces.begin()) - 1);
}

const QTextLayout& TextViewLayout::layout(qsizetype line, int index) {
    // Paints keep the layouts to a few screens (evict); this bounds what callers that never
    // paint, such as a screen reader walking the text, can pile up. No caller holds a layout
    // across calls.
    if (laid_.size() >= 4 * kept_layouts) {
        laid_.clear();
    }
    Laid& laid = laid_[key(line, index)];
    // Marked on every request, hit or miss, which is what keeps the entry through the next
    // evict().
    laid.used = generation_;
    if (laid.layout) {
        return *laid.layout;
    }
    const TextRange range = piece(line, index);
    const QString text = as_drawn(lines_.text(), range.start, range.end - range.start);
    laid.layout = std::make_unique<QTextLayout>(text, font_);
    QTextLayout& layout = *laid.layout;
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(tab_width_);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    if (styler_) {
        // The styler gets the line's own text, without the spaces as_drawn() puts in, and a range
        // counted from the line's start.
        const qsizetype start = lines_.line_start(line);
        layout.setFormats(
            styler_->style(line, lines_.line_text(line), range.start - start, range.end - start));
    }
    layout.beginLayout();
    QTextLine text_line = layout.createLine();
    if (text_line.isValid()) {
        // Never wrapped; a piece is far narrower than this.
        text_line.setLineWidth(1e6);
        text_line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    const double width = text_line.isValid() ? text_line.horizontalAdvance() : 0;
    if (is_long(line)) {
        // Stored before the sum below, so that the line's total counts this piece as measured.
        long_line(line)[static_cast<std::size_t>(index)].width = width;
        measured_widest_ = std::max(measured_widest_, piece_x(line, piece_count(line)));
    } else {
        measured_widest_ = std::max(measured_widest_, width);
    }
    return layout;
}

void TextViewLayout::evict() {
    if (laid_.size() > kept_layouts) {
        std::erase_if(laid_, [&](const auto& entry) { return entry.second.used != generation_; });
    }
    // Advanced even when nothing was dropped; otherwise layouts from earlier rounds would still
    // look recently used.
    ++generation_;
}

double TextViewLayout::x_of(qsizetype offset) {
    const qsizetype line = lines_.line_of(offset);
    const int index = piece_of(line, offset);
    const TextRange range = piece(line, index);
    const QTextLine text_line = layout(line, index).lineAt(0);
    const double x =
        text_line.isValid() ? text_line.cursorToX(static_cast<int>(offset - range.start)) : 0.0;
    return piece_x(line, index) + x;
}

qsizetype TextViewLayout::offset_at(qsizetype line, double x) {
    const int index = piece_at_x(line, x);
    const TextRange range = piece(line, index);
    // Depends only on the pieces before this one, so the layout() call below does not change it.
    const double left = piece_x(line, index);
    const QTextLine text_line = layout(line, index).lineAt(0);
    if (!text_line.isValid()) {
        return range.start;
    }
    // The piece may have been chosen by an estimated width. If it turns out narrower, x lies past
    // its right edge and the caret goes to the piece's end.
    return range.start + text_line.xToCursor(x - left, QTextLine::CursorBetweenCharacters);
}

qsizetype TextViewLayout::next_position(qsizetype offset, QTextLayout::CursorMode mode) {
    const qsizetype line = lines_.line_of(offset);
    if (offset >= lines_.line_end(line)) {
        return line + 1 < lines_.line_count() ? lines_.line_start(line + 1) : lines_.size();
    }
    const int index = piece_of(line, offset);
    const TextRange range = piece(line, index);
    const int next =
        layout(line, index).nextCursorPosition(static_cast<int>(offset - range.start), mode);
    // Moves at least one unit, so a caller that loops always gets on, and stops at the piece's
    // end: a word jump from 500 in a word that crosses a cut at 512 lands on 512.
    return std::max(offset + 1, std::min(range.start + next, range.end));
}

qsizetype TextViewLayout::previous_position(qsizetype offset, QTextLayout::CursorMode mode) {
    const qsizetype line = lines_.line_of(offset);
    if (offset <= lines_.line_start(line)) {
        return line > 0 ? lines_.line_end(line - 1) : 0;
    }
    // Looks up `offset - 1` because an offset on a cut belongs to the later piece, where it is
    // position 0 with nothing before it.
    const int index = piece_of(line, offset - 1);
    const TextRange range = piece(line, index);
    const int previous =
        layout(line, index).previousCursorPosition(static_cast<int>(offset - range.start), mode);
    return std::min(offset - 1, range.start + previous);
}

}  // namespace quorvel::platform::detail
