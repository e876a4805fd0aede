/*
 * Turns the runs a TextStyler reports into Qt format ranges, with formats cached per theme; the
 * cache and the run buffer are mutable members, so calls to style() on one object must not
 * overlap.
 */
#include "text_view/text_view_styler.h"

#include <algorithm>

namespace quorvel::platform::detail {

QList<QTextLayout::FormatRange> ThemedLineStyler::style(qsizetype line_number, QStringView text,
                                                        qsizetype from, qsizetype to) const {
    if (theme_ != &theme_colors()) {
        theme_ = &theme_colors();
        formats_.clear();
        for (std::string_view key : styler_->brush_keys()) {
            QTextCharFormat format;
            const auto color = theme_resource(QString::fromUtf8(key.data(), std::ssize(key)));
            if (color) {
                format.setForeground(*color);
            }
            // Added even without a colour, because run.brush is an index in the order of
            // brush_keys().
            formats_.push_back(format);
        }
    }
    runs_.clear();
    const std::u16string_view line(text.utf16(), static_cast<std::size_t>(text.size()));
    styler_->style_line(static_cast<std::size_t>(line_number), line, static_cast<std::size_t>(from),
                        static_cast<std::size_t>(to), runs_);
    QList<QTextLayout::FormatRange> ranges;
    ranges.reserve(std::ssize(runs_));
    for (const StyledRun& run : runs_) {
        // Clips the run to the piece: for [512, 1024) a run at 500 of length 20 becomes 512 to
        // 520, returned as start 0, length 8.
        const auto start = std::max<qsizetype>(static_cast<qsizetype>(run.start), from);
        const auto end = std::min<qsizetype>(static_cast<qsizetype>(run.start + run.length), to);
        if (start < end && run.brush < formats_.size()) {
            ranges.append({static_cast<int>(start - from), static_cast<int>(end - start),
                           formats_[run.brush]});
        }
    }
    return ranges;
}

}  // namespace quorvel::platform::detail
