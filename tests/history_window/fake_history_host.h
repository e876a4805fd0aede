#pragma once

// A host in place of the main window: it keeps every entry it is asked to load, and fails the
// loads while it is given a failure.

#include <optional>
#include <vector>

#include "common/error.h"
#include "history_window/history_window_host.h"
#include "records/records.h"

namespace quorvel::testing {

class FakeHistoryHost final : public HistoryWindowHost {
  public:
    Status load_entry(const HistoryEntry& entry) override {
        if (failure) {
            return std::unexpected(*failure);
        }
        loaded.push_back(entry);
        return {};
    }

    std::vector<HistoryEntry> loaded;
    std::optional<Error> failure;
};

}  // namespace quorvel::testing
