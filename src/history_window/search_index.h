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
    explicit SearchIndex(std::span<const HistoryEntry> history);
    // The name is searched first, then the saved entry's texts.
    explicit SearchIndex(std::span<const Favorite> favorites);

    // The number of entries indexed.
    [[nodiscard]] std::size_t size() const { return starts_.empty() ? 0 : starts_.size() - 1; }

    // The rows of the indexed list for the query (normalised here, as shown_rows does).
    [[nodiscard]] ShownRows shown_rows(std::string_view query) const;

    // The heap bytes the index holds.
    [[nodiscard]] std::size_t memory_bytes() const;

  private:
    // Every searched text lower-cased and followed by a byte that valid UTF-8 never holds, so
    // that no key (itself valid UTF-8) can match across two texts or two entries.
    std::string text_;
    // Entry i spans text_[starts_[i], starts_[i + 1]).
    std::vector<std::size_t> starts_;
};

}  // namespace quorvel
