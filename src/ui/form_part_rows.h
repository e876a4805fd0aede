#pragma once

// The part rows of a tab's multipart form. Like the key/value rows they keep no state of their
// own: a list's children are its rows, read back from their controls when needed.

#include <optional>
#include <span>
#include <vector>

#include "common/error.h"
#include "platform/platform.h"
#include "records/records.h"

namespace quorvel {

// Builds one part row (filled from the record when one is given), wires its Choose file
// (the desktop's open dialog), Clear file and Remove buttons, and appends it to the list.
[[nodiscard]] Status add_part_row(const platform::StackPanel& list,
                                  const std::optional<FormPart>& record);

// Replaces the list's rows by one per record, or by one empty row when there are none.
[[nodiscard]] Status fill_part_rows(const platform::StackPanel& list,
                                    std::span<const FormPart> records);

// The rows in list order, name and content type trimmed; rows with name, value and file all
// empty are left out. A file part's size is the file's size now, nothing when it cannot be
// looked at (the send then refuses it).
[[nodiscard]] Result<std::vector<FormPart>> read_part_rows(const platform::StackPanel& list);

// What a chosen file shows beside its chooser: its size ("1.2 KB"), or "cannot read the file".
[[nodiscard]] std::string file_size_text(std::optional<std::uint64_t> size);

// The size of the file now, or nothing when it is not a regular file that can be looked at.
[[nodiscard]] std::optional<std::uint64_t> file_size_now(const std::string& path);

}  // namespace quorvel
