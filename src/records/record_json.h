#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/error.h"
#include "json/json_writer.h"
#include "records/records.h"
#include "records/secret_codec.h"

namespace quorvel {

// The entry's JSON object with the member order and omissions of the record format.
// Fails only when the codec cannot protect a secret.
[[nodiscard]] Result<std::string> write_history_entry(const HistoryEntry& entry, JsonLayout layout,
                                                      const SecretCodec& secrets);

// One entry from a whole JSON text (object or array form; only white space may follow).
// The error message ends in " at line {} column {}".
[[nodiscard]] Result<HistoryEntry> read_history_entry(std::string_view text,
                                                      const SecretCodec& secrets);

// The favorites file text: an indented array of flat objects, "name" first, no final line feed.
[[nodiscard]] Result<std::string> write_favorites(std::span<const Favorite> favorites,
                                                  const SecretCodec& secrets);

// The favorites of a whole JSON text that holds one array; errors carry their position.
[[nodiscard]] Result<std::vector<Favorite>> read_favorites(std::string_view text,
                                                           const SecretCodec& secrets);

}  // namespace quorvel
