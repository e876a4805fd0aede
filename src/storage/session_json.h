#pragma once

// The open tabs as the session file keeps them, and that file's JSON form.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/error.h"
#include "records/records.h"
#include "records/secret_codec.h"

namespace quorvel {

// One open tab: its request as typed (no time stamp, no outcome), the pages it shows, and
// whether nothing was changed in it since it was opened, loaded or sent.
struct SessionTab {
    HistoryEntry request;
    std::string request_page;   // the request page's name ("Params", "Body"); empty: the first
    std::string response_view;  // the response view's name ("Body", "Headers"); empty: the first
    bool untouched = false;

    bool operator==(const SessionTab&) const = default;
};

// The open tabs in the order they stand, and the selected one.
struct Session {
    std::vector<SessionTab> tabs;
    std::size_t selected = 0;  // an index into tabs

    bool operator==(const Session&) const = default;
};

// The file's text: an indented object, "selected" then "tabs", each tab's request an object of
// the record format with its secrets protected by the codec (whose failure fails the whole
// text). No final line feed.
[[nodiscard]] Result<std::string> write_session(const Session& session, const SecretCodec& secrets);

// The session of a whole text. Members it does not know are skipped, those of a tab other than
// "request" may be missing, and a "selected" past the last tab selects the last one. Errors
// carry their position (" at line {} column {}").
[[nodiscard]] Result<Session> read_session(std::string_view text, const SecretCodec& secrets);

}  // namespace quorvel
