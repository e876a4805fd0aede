#pragma once

// The request body box's help with JSON: the keys (json_edit_keys.h), the response view's
// colours, the line under the box that says where the JSON is invalid, checked on a worker
// as the text changes, and the Format command (json_reindent.h). On only while the body type
// is JSON.

#include <cstdint>
#include <memory>

#include "common/error.h"
#include "platform/platform.h"
#include "ui/json_check_worker.h"
#include "ui/json_edit_keys.h"
#include "ui/request_tab.h"

namespace quorvel {

// What one tab's body box keeps for its JSON help. UI thread only.
struct BodyEditor {
    // Shared with the box's key handler.
    std::shared_ptr<JsonEditKeys> keys = std::make_shared<JsonEditKeys>();
    // Made at the first check that can post to the UI thread; it drops outcomes that come late.
    std::unique_ptr<JsonCheckWorker> checker;
    // A check is queued to run after the next paint, for all the changes made until then.
    bool check_queued = false;
    bool json = false;
};

// Finds the Format button and the check line in the tab's page and wires the help: the box's
// keys, the check as its text changes, Format by the button and by Ctrl+Shift+F anywhere in
// the body page. Then turns it on or off for the body type shown.
[[nodiscard]] Status wire_body_editor(RequestTab& tab, const platform::Grid& page);

// Turns the help on for a JSON body (keys, colours, the check, Format enabled), or off for any
// other type (the box's own keys, plain text, no check line, Format disabled).
[[nodiscard]] Status apply_body_editor(const RequestTab& tab);

// Pretty-prints a JSON body in place as one undo step, members in their order; a body that is
// not valid JSON stays as it is and the check line says why. Nothing for an empty body or a
// body type other than JSON.
[[nodiscard]] Status format_body(const RequestTab& tab);

}  // namespace quorvel
