#pragma once

// The rows editor of the form URL-encoded body: the body box's text shown as key/value rows,
// with "Rows" / "Raw text" to switch between them. The body box's text stays what is sent and
// stored; the rows are written into it whenever it is read or the rows make way for it.

#include <vector>

#include "common/error.h"
#include "platform/platform.h"
#include "records/records.h"
#include "ui/request_tab.h"
#include "ui/row_markup.h"

namespace quorvel {

inline constexpr RowKind form_row = {"Key", "Value", false, "field"};

// The selector and the panel: the markup that goes beside the body type box, and the panel.
[[nodiscard]] std::string form_view_selector_markup();
[[nodiscard]] std::string form_rows_panel_markup();

// Finds the controls on the tab's page, wires the selector and Add field.
[[nodiscard]] Status wire_form_rows(RequestTab& tab, const platform::Grid& page);

// Shows the rows or the body box for the body type position: rows for the form type unless
// "Raw text" is chosen. Rows that make way write their text into the body box (unless they
// are as they came, so that a text they cannot show exactly stays as typed); rows that come
// are read from it.
[[nodiscard]] Status apply_form_rows(const RequestTab& tab, int position);

// Writes the rows into the body box when they are on screen: before the box is read.
[[nodiscard]] Status write_form_rows(const RequestTab& tab);

// Forgets the rows on screen without writing them (a request is being loaded into the tab).
void drop_form_rows(const RequestTab& tab);

}  // namespace quorvel
