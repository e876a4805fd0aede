#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "records/records.h"
#include "records/secret_codec.h"
#include "storage/storage_limits.h"

namespace quorvel {

// The entries of an open history log in file order (oldest first), from the lines that lie
// before byte `end`. Blank lines, lines longer than `line_limit` bytes, lines that are not
// valid UTF-8 and lines that do not parse are skipped; reading stops at a read error, keeping what
// came before. Logs of several MiB are parsed on up to `threads` threads with the same result as
// one pass. Never fails; the descriptor stays open.
[[nodiscard]] std::vector<HistoryEntry> read_history_entries(
    int fd, const SecretCodec& secrets, unsigned threads,
    std::uint64_t end = std::numeric_limits<std::uint64_t>::max(),
    std::size_t line_limit = history_line_limit);

// The threads read_history uses: one per core, at most 8.
[[nodiscard]] unsigned history_reader_threads();

}  // namespace quorvel
