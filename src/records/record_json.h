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

class JsonCursor;
class JsonOutput;

// A row list as the record format writes it: an array of {"key", "value", "enabled"}.
void write_key_value_rows(JsonOutput& out, const std::vector<KeyValue>& rows);

// A multipart body's parts as the record format writes them, "file_size" left out when unknown.
void write_form_parts(JsonOutput& out, const std::vector<FormPart>& parts);

// The entry's JSON object with the member order and omissions of the record format.
// Fails only when the codec cannot protect a secret.
[[nodiscard]] Result<std::string> write_history_entry(const HistoryEntry& entry, JsonLayout layout,
                                                      const SecretCodec& secrets);

// One entry from a whole JSON text (object or array form; only white space may follow).
// The error message ends in " at line {} column {}".
[[nodiscard]] Result<HistoryEntry> read_history_entry(std::string_view text,
                                                      const SecretCodec& secrets);

// The entry's members, in the order and with the omissions of the record format, into an
// object the caller has opened on `out` (for files that hold entries inside records of their
// own). Fails only when the codec cannot protect a secret; `out` is then unfinished.
[[nodiscard]] Status write_history_entry_members(JsonOutput& out, const HistoryEntry& entry,
                                                 const SecretCodec& secrets);

// One entry (object or array form) read at the cursor, which is left after it. False with the
// cursor's error (and its position) when it is no entry.
[[nodiscard]] bool read_history_entry_at(JsonCursor& cursor, HistoryEntry& out,
                                         const SecretCodec& secrets);

// The favorites file text: an indented array of flat objects, "name" first, no final line feed.
[[nodiscard]] Result<std::string> write_favorites(std::span<const Favorite> favorites,
                                                  const SecretCodec& secrets);

// The favorites of a whole JSON text that holds one array; errors carry their position.
[[nodiscard]] Result<std::vector<Favorite>> read_favorites(std::string_view text,
                                                           const SecretCodec& secrets);

}  // namespace quorvel
