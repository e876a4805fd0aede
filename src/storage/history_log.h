#pragma once

#include <cstdint>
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

// Where the log ended when it was read: which file it was (device and inode, and a digest of
// its first and last bytes before the end, since a new file may get a freed inode's number)
// and how many bytes it held. The default mark stands for no log at all. Valid in this process.
struct HistoryMark {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t end = 0;
    std::uint64_t digest = 0;

    bool operator==(const HistoryMark&) const = default;
};

// Where one appended line went: the log's mark before it (device, inode and the offset it starts
// at, without a digest) and after it (a whole mark, as a read ending there would give; the
// default mark when it could not be taken).
struct HistoryLinePlace {
    HistoryMark before;
    HistoryMark after;

    bool operator==(const HistoryLinePlace&) const = default;
};

// append_history_entry, telling where the line went, so that a list read from the log can tell
// whether it holds the entry already.
[[nodiscard]] Result<HistoryLinePlace> append_placed_history_entry(const HistoryEntry& entry);

// The entries read from the log, newest first, and where the log ended: the entries are those
// of the lines before the mark, so a line appended while reading is in neither.
struct HistorySnapshot {
    std::vector<HistoryEntry> entries;
    HistoryMark end;
};

// Every readable entry, newest (last line) first. Never fails: a missing file reads empty;
// blank lines, lines that are not UTF-8 and unparsable lines are skipped.
[[nodiscard]] std::vector<HistoryEntry> read_history();

// read_history's entries with the mark of where they end, read under the log's file lock so
// that no line is half-written at the mark. A log that is no regular file reads empty and is
// written to stderr as "{path} is not a regular file\n"; lines over history_line_limit are
// skipped like damaged ones.
[[nodiscard]] HistorySnapshot read_history_snapshot();

// Deletes the lines before the mark and keeps every line appended after it, under the history
// lock and the log's file lock; the kept lines replace the log in one rename, and with none
// left the log is removed (the folder stays). A mark of another file than the log (replaced
// since) keeps the log whole. Returns the mark the log now ends at for a later clear that has
// seen nothing more. A missing log is success; fails with the OS error, leaving the log as is.
[[nodiscard]] Result<HistoryMark> clear_history(const HistoryMark& seen);

}  // namespace quorvel
