#include "history_window/search_index.h"

#include <algorithm>

#include "common/unicode_text.h"
#include "history_window/searched_texts.h"
#include "history_window/substring_scan.h"

namespace quorvel {

namespace {

constexpr char text_end = '\xFF';

// Appends the text as to_lower_full gives it, without a temporary for ASCII text, which is
// nearly all of a history.
void append_lowered(std::string& out, std::string_view text) {
    const std::size_t at = out.size();
    out.append(text);
    for (std::size_t i = at; i < out.size(); ++i) {
        const char c = out[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            out.resize(at);
            out += to_lower_full(text);
            return;
        }
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c - 'A' + 'a');
        }
    }
}

std::size_t searched_size(const HistoryEntry& entry) {
    std::size_t size = 0;
    for_each_searched_text(entry, [&size](std::string_view text) {
        size += text.size() + 1;
        return false;
    });
    return size;
}

void append_entry(std::string& out, const HistoryEntry& entry) {
    for_each_searched_text(entry, [&out](std::string_view text) {
        append_lowered(out, text);
        out += text_end;
        return false;
    });
}

// Lowering may change the length of non-ASCII text, so the reserve is an estimate; give back
// what a large overshoot left over.
void trim_capacity(std::string& text) {
    if (text.capacity() - text.size() > text.size() / 16) {
        text.shrink_to_fit();
    }
}

}  // namespace

SearchIndex::SearchIndex(std::span<const HistoryEntry> history) {
    std::size_t size = 0;
    for (const HistoryEntry& entry : history) {
        size += searched_size(entry);
    }
    text_.reserve(size);
    starts_.reserve(history.size() + 1);
    for (const HistoryEntry& entry : history) {
        starts_.push_back(text_.size());
        append_entry(text_, entry);
    }
    starts_.push_back(text_.size());
    trim_capacity(text_);
}

SearchIndex::SearchIndex(std::span<const Favorite> favorites) {
    std::size_t size = 0;
    for (const Favorite& favorite : favorites) {
        size += favorite.name.size() + 1 + searched_size(favorite.entry);
    }
    text_.reserve(size);
    starts_.reserve(favorites.size() + 1);
    for (const Favorite& favorite : favorites) {
        starts_.push_back(text_.size());
        append_lowered(text_, favorite.name);
        text_ += text_end;
        append_entry(text_, favorite.entry);
    }
    starts_.push_back(text_.size());
    trim_capacity(text_);
}

ShownRows SearchIndex::shown_rows(std::string_view query) const {
    const std::string key = normalize_query(query);
    const std::size_t total = size();
    ShownRows rows;
    if (key.empty()) {
        rows.matches = total;
        rows.indices.resize(std::min(total, shown_rows_limit));
        for (std::size_t i = 0; i < rows.indices.size(); ++i) {
            rows.indices[i] = i;
        }
        return rows;
    }
    auto entry_start = starts_.begin();
    std::size_t from = 0;
    while (true) {
        const std::size_t hit = find_substring(text_, key, from);
        if (hit == std::string_view::npos) {
            break;
        }
        // The last entry starting at or before the hit holds it; the next search starts with
        // the entry after it, as one match is enough.
        entry_start = std::upper_bound(entry_start, starts_.end(), hit) - 1;
        const auto entry = static_cast<std::size_t>(entry_start - starts_.begin());
        ++rows.matches;
        if (rows.indices.size() < shown_rows_limit) {
            rows.indices.push_back(entry);
        }
        ++entry_start;
        from = *entry_start;
    }
    return rows;
}

std::size_t SearchIndex::memory_bytes() const {
    return text_.capacity() + starts_.capacity() * sizeof(std::size_t);
}

}  // namespace quorvel
