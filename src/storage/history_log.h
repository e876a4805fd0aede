#pragma once

#include <filesystem>
#include <vector>

#include "common/error.h"
#include "records/records.h"

namespace quorvel {

// "history.jsonl" in the data folder, located afresh on every call.
[[nodiscard]] std::filesystem::path history_log_path();

// Appends the entry as one compact JSON line (secrets protected) under the history lock,
// creating the data folder first. Thread-safe; two processes append whole lines.
// Fails with the OS error or "could not protect secrets: ...".
[[nodiscard]] Status append_history_entry(const HistoryEntry& entry);

// Every readable entry, newest (last line) first. Never fails: a missing file reads empty,
// blank and unparsable lines are skipped, reading stops at the first line that is not UTF-8.
[[nodiscard]] std::vector<HistoryEntry> read_history();

// Deletes the log under the history lock; a missing file is success, the folder stays.
[[nodiscard]] Status clear_history();

}  // namespace quorvel
