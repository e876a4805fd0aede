#pragma once

// The open window's history list, newest first: the entries read from the log, under the few
// this program appended since, so that listing a send moves none of the read ones.

#include <cstddef>
#include <utility>
#include <vector>

#include "records/records.h"

namespace quorvel {

class HistoryList {
  public:
    HistoryList() = default;
    explicit HistoryList(std::vector<HistoryEntry> read) : read_(std::move(read)) {}

    [[nodiscard]] std::size_t size() const { return added_.size() + read_.size(); }
    [[nodiscard]] bool empty() const { return size() == 0; }

    // Entry `index` from the top; index is below size().
    [[nodiscard]] const HistoryEntry& operator[](std::size_t index) const {
        return index < added_.size() ? added_[added_.size() - 1 - index]
                                     : read_[index - added_.size()];
    }

    // Makes the entry entry `position` from the top (at most size()) and returns it. Costs the
    // entries above it when it goes among the appended ones, as sends do.
    const HistoryEntry& insert(std::size_t position, HistoryEntry entry) {
        if (position <= added_.size()) {
            const auto at = added_.insert(added_.end() - static_cast<std::ptrdiff_t>(position),
                                          std::move(entry));
            return *at;
        }
        const auto at =
            read_.insert(read_.begin() + static_cast<std::ptrdiff_t>(position - added_.size()),
                         std::move(entry));
        return *at;
    }

    // Keeps the first `count` entries from the top and drops the rest.
    void keep_first(std::size_t count) {
        if (count <= added_.size()) {
            added_.erase(added_.begin(),
                         added_.begin() + static_cast<std::ptrdiff_t>(added_.size() - count));
            read_.clear();
        } else if (count < size()) {
            read_.resize(count - added_.size());
        }
    }

  private:
    std::vector<HistoryEntry> added_;  // oldest first, so that the top is the end
    std::vector<HistoryEntry> read_;   // newest first
};

}  // namespace quorvel
