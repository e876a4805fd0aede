#pragma once

#include <vector>

#include "records/records.h"

namespace quorvel {

// The form body's rows editor of one tab (form_rows_page.h): whether "Raw text" is chosen,
// whether the rows are on screen in place of the body box, and the rows as they were read from
// the text when they came.
struct FormRowsState {
    bool raw = false;
    bool shown = false;
    std::vector<KeyValue> entered;
};

}  // namespace quorvel
