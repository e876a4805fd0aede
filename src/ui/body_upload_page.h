#pragma once

// The streamed bodies on a tab's Body page: the multipart form's part rows and the file body's
// chooser, shown in place of the body box for their body types.

#include <string>

#include "common/error.h"
#include "platform/platform.h"
#include "records/records.h"
#include "ui/request_tab.h"

namespace quorvel {

// Finds the panels' controls on the tab's page.
[[nodiscard]] Status find_upload_controls(RequestTab& tab, const platform::Grid& page);

// Wires Add part and the body file chooser, and adds the first empty part row.
[[nodiscard]] Status wire_body_upload(const RequestTab& tab, const platform::Grid& page);

// Shows the body box, the part rows or the file chooser, as the body type position says.
[[nodiscard]] Status apply_upload_panels(const RequestTab& tab, int position);

// The file body's path as chosen (empty when none is).
[[nodiscard]] Result<std::string> read_body_file(const RequestTab& tab);

// Puts the entry's parts and body file into the tab.
[[nodiscard]] Status fill_body_upload(const RequestTab& tab, const HistoryEntry& entry);

}  // namespace quorvel
