#pragma once

// The Params, Headers and Cookies rows of a tab. The rows keep no state of their own: a list's
// children are its rows, read back from their controls when needed, and the records of rows
// still being built after a load (fill_rows).

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "common/error.h"
#include "platform/platform.h"
#include "records/records.h"
#include "ui/row_markup.h"

namespace quorvel {

// Builds one row of the kind (filled from the record when one is given), wires its Remove
// button (and header suggestions) to the tab, and appends it to the list, after every row a
// load is still building.
[[nodiscard]] Status add_row(std::uint64_t tab_id, const platform::StackPanel& list,
                             const RowKind& kind, const std::optional<KeyValue>& record);

// Removes the row whose Remove button is `button` from the first of the tab's lists that holds
// it; nothing when the tab or the button is gone.
[[nodiscard]] Status remove_row(std::uint64_t tab_id, const platform::UIElement& button);

// Replaces the list's rows by one per record, or one empty row when there are none. The first
// hundred rows are built at once, the others in batches on the UI thread's next turns (after
// the paint); reading the rows and adding one see them all meanwhile.
[[nodiscard]] Status fill_rows(std::uint64_t tab_id, const platform::StackPanel& list,
                               const RowKind& kind, std::span<const KeyValue> records);

// The rows in list order: key trimmed, value as typed; rows with both empty are left out,
// unchecked rows are kept with enabled false.
[[nodiscard]] Result<std::vector<KeyValue>> read_key_value_rows(const platform::StackPanel& list);

}  // namespace quorvel
