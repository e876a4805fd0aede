#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "history_window/history_search.h"
#include "records/records.h"

namespace quorvel {

// The lower-cased searched texts of a history or favorites list, made once when the list is
// read, so that a keystroke scans memory instead of lowering every text of every entry again.
// Gives exactly the rows of shown_rows over the same list. Holds one copy of the searched
// text plus a byte per text and an offset per entry; keeps no reference to the list.
class SearchIndex {
  public:
    SearchIndex() = default;
    // Long lists are indexed, and searched, on up to `threads` threads, the caller's included;
    // the result is the same for any number.
    explicit SearchIndex(std::span<const HistoryEntry> history, unsigned threads = 1);
    // The name is searched first, then the saved entry's texts.
    explicit SearchIndex(std::span<const Favorite> favorites, unsigned threads = 1);

    // The number of entries indexed.
    [[nodiscard]] std::size_t size() const { return size_; }

    // Indexes the entry as entry `position` of the list, the entries from there on moving one
    // down, as when it is inserted into the list there. Costs the entry's texts and a step per
    // part, never the whole list again. `position` is at most size().
    void insert(std::size_t position, const HistoryEntry& entry);

    // The rows of the indexed list for the query (normalised here, as shown_rows does).
    [[nodiscard]] ShownRows shown_rows(std::string_view query) const;

    // The heap bytes the index holds.
    [[nodiscard]] std::size_t memory_bytes() const;

    // The entries from `first` on, as many as `starts` has entries less one: every searched
    // text lower-cased and followed by a byte that valid UTF-8 never holds, so that no key
    // (itself valid UTF-8) can match across two texts or two entries. Entry first + i spans
    // text[starts[i], starts[i + 1]).
    struct Part {
        std::size_t first = 0;
        std::string text;
        std::vector<std::size_t> starts;
    };

  private:
    std::vector<Part> parts_;
    std::size_t size_ = 0;
    unsigned threads_ = 1;
};

}  // namespace quorvel
