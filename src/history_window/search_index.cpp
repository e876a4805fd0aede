#include "history_window/search_index.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

#include "common/share_out.h"
#include "history_window/lowered_append.h"
#include "history_window/searched_texts.h"
#include "history_window/substring_scan.h"

namespace quorvel {

namespace {

constexpr char text_end = '\xFF';

// Entries per part: each part is built by one thread in one go, and a list this short needs
// no second thread.
constexpr std::size_t part_entries = 4096;

void append_text(std::string& out, std::string_view text) {
    append_lowered(out, text);
    out += text_end;
}

// The bytes an entry takes before lowering, which changes only the length of non-ASCII text.
std::size_t searched_size(const HistoryEntry& entry) {
    std::size_t size = 0;
    for_each_searched_text(entry, [&size](std::string_view text) {
        size += text.size() + 1;
        return false;
    });
    return size;
}
std::size_t searched_size(const Favorite& favorite) {
    return favorite.name.size() + 1 + searched_size(favorite.entry);
}

void append_searched(std::string& out, const HistoryEntry& entry) {
    for_each_searched_text(entry, [&out](std::string_view text) {
        append_text(out, text);
        return false;
    });
}
void append_searched(std::string& out, const Favorite& favorite) {
    append_text(out, favorite.name);
    append_searched(out, favorite.entry);
}

template <class Item>
SearchIndex::Part make_part(std::span<const Item> items, std::size_t first) {
    SearchIndex::Part part{first, {}, {}};
    std::size_t size = 0;
    for (const Item& item : items) {
        size += searched_size(item);
    }
    part.text.reserve(size);
    part.starts.reserve(items.size() + 1);
    for (const Item& item : items) {
        part.starts.push_back(part.text.size());
        append_searched(part.text, item);
    }
    part.starts.push_back(part.text.size());
    // Lowering non-ASCII text may have outgrown the reserve; give back a large overshoot.
    if (part.text.capacity() - part.text.size() > part.text.size() / 16) {
        part.text.shrink_to_fit();
    }
    return part;
}

template <class Item>
std::vector<SearchIndex::Part> make_parts(std::span<const Item> items, unsigned threads) {
    std::vector<SearchIndex::Part> parts((items.size() + part_entries - 1) / part_entries);
    share_out(parts.size(), threads, [&](std::size_t i) {
        const std::size_t first = i * part_entries;
        parts[i] =
            make_part(items.subspan(first, std::min(part_entries, items.size() - first)), first);
    });
    return parts;
}

// Adds the entries of the part that hold the key, in order, to rows.
void scan_part(const SearchIndex::Part& part, std::string_view key, ShownRows& rows) {
    auto start = part.starts.begin();
    std::size_t from = 0;
    while (true) {
        const std::size_t hit = find_substring(part.text, key, from);
        if (hit == std::string_view::npos) {
            return;
        }
        // The last entry starting at or before the hit holds it; one match is enough, so the
        // next search starts with the entry after it.
        start = std::upper_bound(start, part.starts.end(), hit) - 1;
        ++rows.matches;
        if (rows.indices.size() < shown_rows_limit) {
            rows.indices.push_back(part.first +
                                   static_cast<std::size_t>(start - part.starts.begin()));
        }
        ++start;
        from = *start;
    }
}

}  // namespace

SearchIndex::SearchIndex(std::span<const HistoryEntry> history, unsigned threads)
    : parts_(make_parts(history, threads)), size_(history.size()), threads_(threads) {}

SearchIndex::SearchIndex(std::span<const Favorite> favorites, unsigned threads)
    : parts_(make_parts(favorites, threads)), size_(favorites.size()), threads_(threads) {}

namespace {

std::size_t entries_of(const SearchIndex::Part& part) {
    return part.starts.size() - 1;
}

// The part's entries from `at` on (local count), taken off into a part of their own.
SearchIndex::Part split_off(SearchIndex::Part& part, std::size_t at) {
    const std::size_t cut = part.starts[at];
    SearchIndex::Part rest{part.first + at, part.text.substr(cut), {}};
    rest.starts.reserve(part.starts.size() - at);
    for (std::size_t i = at; i < part.starts.size(); ++i) {
        rest.starts.push_back(part.starts[i] - cut);
    }
    part.text.resize(cut);
    part.starts.resize(at + 1);
    return rest;
}

}  // namespace

void SearchIndex::insert(std::size_t position, const HistoryEntry& entry) {
    // The first part that starts after the position; the one before it may hold the position
    // inside, and is cut there.
    auto after = std::ranges::upper_bound(parts_, position, {}, &Part::first);
    if (after != parts_.begin()) {
        Part& holding = *(after - 1);
        if (position > holding.first && position < holding.first + entries_of(holding)) {
            Part rest = split_off(holding, position - holding.first);
            after = parts_.insert(after, std::move(rest));
        } else if (position == holding.first) {
            --after;
        }
    }
    const auto index = after - parts_.begin();
    for (auto part = after; part != parts_.end(); ++part) {
        ++part->first;
    }
    parts_.insert(parts_.begin() + index,
                  make_part(std::span<const HistoryEntry>(&entry, 1), position));
    ++size_;
}

ShownRows SearchIndex::shown_rows(std::string_view query) const {
    const std::string key = normalize_query(query);
    ShownRows rows;
    if (key.empty()) {
        rows.matches = size_;
        rows.indices.resize(std::min(size_, shown_rows_limit));
        for (std::size_t i = 0; i < rows.indices.size(); ++i) {
            rows.indices[i] = i;
        }
        return rows;
    }
    // Each part is scanned on its own thread into rows of its own, merged in list order: a
    // keystroke's scan reads the whole index and takes several times longer on one core.
    std::vector<ShownRows> found(parts_.size());
    share_out(parts_.size(), threads_, [&](std::size_t i) { scan_part(parts_[i], key, found[i]); });
    for (const ShownRows& part : found) {
        rows.matches += part.matches;
        const std::size_t room = shown_rows_limit - rows.indices.size();
        rows.indices.insert(rows.indices.end(), part.indices.begin(),
                            part.indices.begin() +
                                static_cast<std::ptrdiff_t>(std::min(room, part.indices.size())));
    }
    return rows;
}

std::size_t SearchIndex::memory_bytes() const {
    std::size_t bytes = parts_.capacity() * sizeof(Part);
    for (const Part& part : parts_) {
        bytes += part.text.capacity() + part.starts.capacity() * sizeof(std::size_t);
    }
    return bytes;
}

}  // namespace quorvel
