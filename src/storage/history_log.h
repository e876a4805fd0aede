#pragma once

#include <filesystem>
#include <vector>

#include "common/error.h"
#include "records/records.h"

namespace quorvel {

// "history.jsonl" in the data folder, located afresh on every call.
[[nodiscard]] std::filesystem::path history_log_path();

// Appends the entry as one compact JSON line (secrets protected) under the history lock,
// creating the data folder first. Thread-safe; two processes append whole lines. A line is
// never glued onto an unterminated last line, and a failed write leaves nothing behind.
// When the secrets cannot be protected the entry is saved with them empty and
// "history entry saved without its secrets: {why}\n" goes to stderr. Fails with the OS error.
[[nodiscard]] Status append_history_entry(const HistoryEntry& entry);

// Every readable entry, newest (last line) first. Never fails: a missing file reads empty;
// blank lines, lines that are not UTF-8 and unparsable lines are skipped.
[[nodiscard]] std::vector<HistoryEntry> read_history();

// Deletes the log under the history lock; a missing file is success, the folder stays.
[[nodiscard]] Status clear_history();

}  // namespace quorvel
