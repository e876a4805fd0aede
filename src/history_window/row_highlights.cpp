#include "history_window/row_highlights.h"

#include <vector>

#include "history_window/history_rows.h"
#include "history_window/match_highlights.h"

namespace quorvel {

namespace {

Status light(const platform::Grid& row, std::string_view name, const std::vector<TextSpan>& spans) {
    auto block = row.FindNameAs<platform::TextBlock>(name);
    if (!block) {
        return std::unexpected(block.error());
    }
    std::vector<platform::TextBlock::Range> ranges;
    ranges.reserve(spans.size());
    for (const TextSpan& span : spans) {
        ranges.push_back({span.start, span.length});
    }
    return block->TextHighlights(ranges);
}

}  // namespace

Status highlight_row(const platform::Grid& row, const HistoryEntry& entry, std::string_view key) {
    const HistoryRowHighlights lit = history_row_highlights(entry, key);
    Status done = light(row, "RowMethod", lit.method);
    if (done) {
        done = light(row, "RowUrl", lit.url);
    }
    if (done) {
        done = light(row, "RowDetail", lit.detail);
    }
    if (done) {
        done = light(row, "RowStatus", lit.status);
    }
    return done;
}

Status highlight_row(const platform::Grid& row, const Favorite& favorite, std::string_view key) {
    const FavoriteRowHighlights lit =
        favorite_row_highlights(favorite, favorite_row_content(favorite), key);
    Status done = light(row, "RowMethod", lit.method);
    if (done) {
        done = light(row, "RowName", lit.name);
    }
    if (done) {
        done = light(row, "RowSecondary", lit.secondary);
    }
    return done;
}

}  // namespace quorvel
