/*
 * Turns a session into indented JSON text and back. Writing streams straight into one string, and
 * each tab's request is delegated to the record functions, which get the codec for its secrets.
 * Reading walks the text once with a cursor that SessionReader shares with those record functions.
 * A failure at any depth ends the whole operation, so the caller gets a complete session or an
 * error, never a part of one.
 */
#include "storage/session_json.h"

#include <algorithm>

#include "json/json_cursor.h"
#include "json/json_output.h"
#include "records/record_json.h"

namespace quorvel {

namespace {

// The braces around the request are written here because write_history_entry_members adds only
// members. A failure returns with both objects still open, which is harmless because write_session
// then drops the text.
Status write_tab(JsonOutput& out, const SessionTab& tab, const SecretCodec& secrets) {
    out.begin_object();
    out.name("request_page");
    out.string(tab.request_page);
    out.name("response_view");
    out.string(tab.response_view);
    out.name("untouched");
    out.boolean(tab.untouched);
    out.name("request");
    out.begin_object();
    if (Status written = write_history_entry_members(out, tab.request, secrets); !written) {
        return written;
    }
    out.end_object();
    out.end_object();
    return {};
}

// Each method returns false on failure and leaves the reason in the cursor, where read_session
// picks it up. The reader keeps references only, so the cursor and codec must outlive it.
class SessionReader {
  public:
    SessionReader(JsonCursor& cursor, const SecretCodec& secrets) : c_(cursor), secrets_(secrets) {}

    bool session(Session& out) {
        if (c_.peek() != '{') {
            return c_.fail_type("struct Session");
        }
        if (!c_.begin_object()) {
            return false;
        }
        bool has_tabs = false;
        std::string_view name;
        while (c_.next_member(name)) {
            bool read = true;
            if (name == "selected") {
                read = selected(out.selected);
            } else if (name == "tabs") {
                has_tabs = true;
                read = tabs(out.tabs);
            } else {
                read = c_.skip_value();
            }
            if (!read) {
                return false;
            }
        }
        // The loop ends both at the object's end and on a syntax error; ok() tells the two apart.
        if (!c_.ok()) {
            return false;
        }
        if (!has_tabs) {
            return c_.fail_at(c_.offset() - 1, "missing field `tabs`");
        }
        // Clamped only after the loop, because "selected" may come before "tabs". With 3 tabs, a
        // stored 7 becomes min(7, 2) = 2. Without tabs, size() - 1 would wrap around, so the
        // stored index is left as it is and callers must check for an empty list before using it.
        if (!out.tabs.empty()) {
            out.selected = std::min(out.selected, out.tabs.size() - 1);
        }
        return true;
    }

  private:
    bool selected(std::size_t& out) {
        JsonNumber number;
        if (!c_.read_number(number)) {
            return false;
        }
        // Refuses numbers such as 1.5 and -1. The sign check also makes the cast of number.i below
        // safe.
        if (number.kind == JsonNumber::Kind::Double ||
            (number.kind == JsonNumber::Kind::Int && number.i < 0)) {
            return c_.fail_at(c_.token_offset(), "invalid value: `" + std::string(number.text) +
                                                     "`, expected a tab's index");
        }
        const std::uint64_t index =
            number.kind == JsonNumber::Kind::UInt ? number.u : static_cast<std::uint64_t>(number.i);
        // Where size_t has 32 bits, a plain cast would turn 4294967296 into 0 and select the first
        // tab; capping keeps it large, so the clamp in session() picks the last.
        out = static_cast<std::size_t>(std::min<std::uint64_t>(index, SIZE_MAX));
        return true;
    }

    bool tabs(std::vector<SessionTab>& out) {
        if (!c_.begin_array()) {
            return false;
        }
        while (c_.next_element()) {
            // The tab is filled in place, so a failed one stays half read in the list until
            // read_session discards the session.
            if (!tab(out.emplace_back())) {
                return false;
            }
        }
        return c_.ok();
    }

    bool tab(SessionTab& out) {
        if (c_.peek() != '{') {
            return c_.fail_type("struct SessionTab");
        }
        if (!c_.begin_object()) {
            return false;
        }
        bool has_request = false;
        std::string_view name;
        while (c_.next_member(name)) {
            bool read = true;
            if (name == "request_page") {
                read = c_.read_string(out.request_page);
            } else if (name == "response_view") {
                read = c_.read_string(out.response_view);
            } else if (name == "untouched") {
                read = c_.read_bool(out.untouched);
            } else if (name == "request") {
                has_request = true;
                read = read_history_entry_at(c_, out.request, secrets_);
            } else {
                read = c_.skip_value();
            }
            if (!read) {
                return false;
            }
        }
        if (!c_.ok()) {
            return false;
        }
        // Only the request is required; the other members keep their defaults, so a tab without
        // "untouched" counts as changed.
        if (!has_request) {
            return c_.fail_at(c_.offset() - 1, "missing field `request`");
        }
        return true;
    }

    JsonCursor& c_;
    const SecretCodec& secrets_;
};

}  // namespace

Result<std::string> write_session(const Session& session, const SecretCodec& secrets) {
    std::string text;
    JsonOutput out(text, JsonLayout::Indented);
    out.begin_object();
    out.name("selected");
    out.unsigned_integer(session.selected);
    out.name("tabs");
    out.begin_array();
    for (const SessionTab& tab : session.tabs) {
        if (Status written = write_tab(out, tab, secrets); !written) {
            return std::unexpected(written.error());
        }
    }
    out.end_array();
    out.end_object();
    return text;
}

Result<Session> read_session(std::string_view text, const SecretCodec& secrets) {
    JsonCursor cursor(text);
    Session session;
    if (!SessionReader(cursor, secrets).session(session) || !cursor.finish()) {
        return std::unexpected(cursor.error());
    }
    return session;
}

}  // namespace quorvel
