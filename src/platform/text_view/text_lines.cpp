#include "text_view/text_lines.h"

#include <algorithm>

namespace quorvel::platform::detail {

void TextLines::assign(QString text) {
    text_ = std::move(text);
    starts_.clear();
    starts_.push_back(0);
    longest_ = 0;
    const QStringView all(text_);
    for (qsizetype at = all.indexOf(u'\n'); at >= 0; at = all.indexOf(u'\n', at + 1)) {
        starts_.push_back(at + 1);
    }
    for (qsizetype line = 0; line < line_count(); ++line) {
        longest_ = std::max(longest_, line_length(line));
    }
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
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
    return static_cast<qsizetype>(after - starts_.begin()) - 1;
}

qsizetype TextLines::valid_offset(qsizetype offset) const {
    offset = std::clamp<qsizetype>(offset, 0, text_.size());
    return std::min(offset, line_end(line_of(offset)));
}

}  // namespace quorvel::platform::detail
