/*
 * Shows text that may be wrapped, trimmed with an ellipsis or marked with highlighted ranges. It
 * keeps the full text and a shortened copy, which is the one measured and drawn. Measured sizes
 * are cached, and changes of text, wrapping, trimming or font drop them through
 * text_geometry_changed(). Font properties from markup gather in markup_font_ until
 * finish_markup() applies them together. The public methods resolve their handle first and return
 * its error if that fails.
 */
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>

#include <algorithm>
#include <limits>

#include "accessibility/accessibility.h"
#include "controls/long_text.h"
#include "controls/text_widgets.h"
#include "layout/panel_widgets.h"
#include "markup/markup_values.h"
#include "theme/font_properties.h"
#include "theme/theme_resources.h"

namespace quorvel::platform::detail {

TextBlockWidget::TextBlockWidget(QWidget* parent) : QWidget(parent), Node(ElementKind::TextBlock) {
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

PropertyResult TextBlockWidget::set_property(QStringView name, QStringView value) {
    if (name == u"Text") {
        // Markup text is given while the element is built, outside any window, button or tab:
        // no one has read its name yet, and a button around it names itself once built.
        assign_text(text_value(value));
        return true;
    }
    if (name == u"Foreground") {
        auto brush = parse_brush(value);
        if (!brush) {
            return std::unexpected(brush.error());
        }
        set_foreground(*brush);
        return true;
    }
    if (name == u"TextWrapping") {
        auto wrap = parse_wrapping(value);
        if (!wrap) {
            return std::unexpected(invalid_value(name, value));
        }
        wrap_ = *wrap;
        text_geometry_changed();
        return true;
    }
    if (name == u"TextTrimming") {
        auto trim = parse_trimming(value);
        if (!trim) {
            return std::unexpected(invalid_value(name, value));
        }
        trim_ = *trim;
        text_geometry_changed();
        return true;
    }
    if (name == u"TextAlignment") {
        auto alignment = parse_text_alignment(value);
        if (!alignment) {
            return std::unexpected(invalid_value(name, value));
        }
        alignment_ = *alignment;
        // Alignment moves the text inside its box without changing the size asked for, so a
        // repaint is enough.
        update();
        return true;
    }
    // Each font property builds on the pending font, so a size followed by a weight keeps both.
    // The pending font is replaced when change_font() returns true; other results are passed back
    // and leave it as it was.
    QFont changed_font = markup_font_.value_or(font());
    auto changed = change_font(changed_font, name, value);
    if (changed && *changed) {
        markup_font_ = changed_font;
    }
    return changed;
}

Status TextBlockWidget::finish_markup() {
    if (markup_font_) {
        // setFont() brings a FontChange event, on which changeEvent() drops the sizes measured
        // with the old font.
        setFont(*markup_font_);
        markup_font_.reset();
    }
    return {};
}

void TextBlockWidget::set_text(const QString& text) {
    if (assign_text(text)) {
        update();
        shown_text_changed(this);
    }
}

bool TextBlockWidget::assign_text(const QString& text) {
    if (text == text_) {
        return false;
    }
    text_ = text;
    // Bounds the cost of layout: a text of 10000 units is measured and drawn as at most 4096 units
    // and an ellipsis.
    shown_ = start_of_long_text(text);
    text_geometry_changed();
    return true;
}

void TextBlockWidget::text_geometry_changed() {
    natural_.reset();
    // A width of -1 marks the wrapped height as not measured yet.
    wrapped_ = {-1, 0};
    updateGeometry();
}

void TextBlockWidget::set_foreground(const QColor& color) {
    foreground_ = color;
    update();
}

QSize TextBlockWidget::sizeHint() const {
    if (natural_) {
        return *natural_;
    }
    const QFontMetrics metrics = fontMetrics();
    // Empty text keeps the height of one line, so clearing the text does not collapse the block.
    if (shown_.isEmpty()) {
        natural_ = QSize(0, metrics.height());
    } else if (!shown_.contains(u'\n')) {
        natural_ = QSize(metrics.horizontalAdvance(shown_) + 1, metrics.height());
    } else {
        // horizontalAdvance() does not break lines, so text with line breaks is measured in a box,
        // large and without word wrap so that it adds no breaks of its own.
        const QRect box = metrics.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft, shown_);
        natural_ = QSize(box.width() + 1, std::max(box.height(), metrics.height()));
    }
    return *natural_;
}

QSize TextBlockWidget::minimumSizeHint() const {
    // Text that can wrap or be trimmed may shrink to no width; other text needs its natural size.
    if (trim_ || wrap_) {
        return {0, fontMetrics().height()};
    }
    return sizeHint();
}

int TextBlockWidget::heightForWidth(int width) const {
    if (wrapped_.first == width) {
        return wrapped_.second;
    }
    const QFontMetrics metrics = fontMetrics();
    // The width is raised to at least 1 for measuring, but the cache below keeps the width as
    // asked, so a repeated request for 0 is a hit.
    const QRect box = metrics.boundingRect(QRect(0, 0, std::max(1, width), 100000),
                                           static_cast<int>(alignment_ | Qt::TextWordWrap), shown_);
    wrapped_ = {width, std::max(box.height(), metrics.height())};
    return wrapped_.second;
}

void TextBlockWidget::paintEvent(QPaintEvent*) {
    if (shown_.isEmpty()) {
        return;
    }
    QPainter painter(this);
    QColor color = foreground_.value_or(palette().color(QPalette::WindowText));
    if (!isEnabled()) {
        color = palette().color(QPalette::Disabled, QPalette::WindowText);
    }
    painter.setPen(color);
    painter.setFont(font());
    const Qt::Alignment flags = alignment_ | Qt::AlignTop;
    // Wrapped text ends here, so trimming and highlights take effect on unwrapped text alone.
    if (wrap_) {
        painter.drawText(rect(), static_cast<int>(flags | Qt::TextWordWrap), shown_);
        return;
    }
    const QString drawn =
        trim_ ? fontMetrics().elidedText(shown_, Qt::ElideRight, width()) : shown_;
    if (highlights_.empty()) {
        painter.drawText(rect(), static_cast<int>(flags), drawn);
    } else {
        draw_highlighted(painter, drawn);
    }
}

void TextBlockWidget::set_highlights(std::vector<std::pair<int, int>> ranges) {
    if (ranges != highlights_) {
        highlights_ = std::move(ranges);
        update();
    }
}

// One line laid out with the highlighted ranges formatted; a text cut short keeps the ranges,
// or parts of them, that come before its ellipsis.
void TextBlockWidget::draw_highlighted(QPainter& painter, const QString& drawn) const {
    const bool cut = drawn.size() < shown_.size();
    // A shortened text ends in an ellipsis, which is left out of the highlights. With 12 units
    // drawn of 20, kept is 11: a range at 8 of length 6 is cut to length 3, and one starting at 15
    // is dropped.
    const int kept =
        static_cast<int>(cut ? std::max<qsizetype>(0, drawn.size() - 1) : drawn.size());
    QTextCharFormat format;
    format.setBackground(theme_resource(u"TextMatchHighlightBrush").value_or(Qt::yellow));
    format.setForeground(theme_resource(u"TextFillColorPrimaryBrush").value_or(Qt::black));
    QList<QTextLayout::FormatRange> formats;
    for (const auto& [start, length] : highlights_) {
        const int end = std::min(start + length, kept);
        if (start < end) {
            formats.append({start, end - start, format});
        }
    }
    QTextLayout layout(drawn, font());
    layout.setFormats(formats);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        // Wide enough to keep the text on one line, so the alignment has to be worked out by hand
        // below.
        line.setLineWidth(1e6);
    }
    layout.endLayout();
    if (!line.isValid()) {
        return;
    }
    qreal x = 0;
    // Text 60 wide in a block of 100 starts at 40 when right-aligned and at 20 when centred. For
    // wider text spare is negative, and it starts left of the block.
    const qreal spare = width() - line.naturalTextWidth();
    if (alignment_.testFlag(Qt::AlignRight)) {
        x = spare;
    } else if (alignment_.testFlag(Qt::AlignHCenter)) {
        x = spare / 2;
    }
    layout.draw(&painter, QPointF(x, 0));
}

bool TextBlockWidget::event(QEvent* event) {
    // When polish_can_wait() returns true, the event ends here and QWidget does not see it.
    return polish_can_wait(this, event) || QWidget::event(event);
}

void TextBlockWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        text_geometry_changed();
    }
    QWidget::changeEvent(event);
}

}  // namespace quorvel::platform::detail

namespace quorvel::platform {

Result<std::string> TextBlock::Text() const {
    auto block = detail::resolve<detail::TextBlockWidget>(*this);
    if (!block) {
        return std::unexpected(block.error());
    }
    return detail::to_std((*block)->text());
}

Result<std::vector<TextBlock::Range>> TextBlock::TextHighlights() const {
    auto block = detail::resolve<detail::TextBlockWidget>(*this);
    if (!block) {
        return std::unexpected(block.error());
    }
    std::vector<Range> ranges;
    for (const auto& [start, length] : (*block)->highlights()) {
        ranges.push_back({static_cast<std::size_t>(start), static_cast<std::size_t>(length)});
    }
    return ranges;
}

Status TextBlock::TextHighlights(std::span<const Range> ranges) const {
    auto block = detail::resolve<detail::TextBlockWidget>(*this);
    if (!block) {
        return std::unexpected(block.error());
    }
    // Offsets are used as QString positions, so they count UTF-16 units, not bytes of the
    // std::string given to Text().
    std::vector<std::pair<int, int>> kept;
    constexpr std::size_t largest = static_cast<std::size_t>(std::numeric_limits<int>::max());
    for (const Range& range : ranges) {
        // Empty ranges and those starting at the int maximum or beyond are dropped. The rest are
        // clamped so that start + length fits an int: start 2147483640 with length 100 gets length
        // 7.
        if (range.length > 0 && range.start < largest) {
            kept.emplace_back(static_cast<int>(range.start),
                              static_cast<int>(std::min(range.length, largest - range.start)));
        }
    }
    (*block)->set_highlights(std::move(kept));
    return {};
}

Status TextBlock::Text(std::string_view value) const {
    auto block = detail::resolve<detail::TextBlockWidget>(*this);
    if (!block) {
        return std::unexpected(block.error());
    }
    (*block)->set_text(detail::to_qstring(value));
    return {};
}

}  // namespace quorvel::platform
