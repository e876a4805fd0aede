#pragma once

// The JSON forms of the request settings and of a send's timing, inside a history entry.

#include "common/error.h"
#include "json/json_cursor.h"
#include "json/json_output.h"
#include "records/request_settings.h"
#include "records/secret_codec.h"
#include "records/send_timing.h"

namespace quorvel {

// The settings object, every member written; the passphrase goes through the codec.
[[nodiscard]] Status write_request_settings(JsonOutput& out, const RequestSettings& settings,
                                            const SecretCodec& secrets);

// The timing object: its hops in order and the two totals.
void write_send_timing(JsonOutput& out, const SendTiming& timing);

// The settings object at the cursor: members in any order, each optional (missing ones keep
// their defaults), unknown ones skipped, a duplicate or a value out of range fails.
[[nodiscard]] bool read_request_settings(JsonCursor& cursor, const SecretCodec& secrets,
                                         RequestSettings& out);

// The timing object at the cursor, with the same rules.
[[nodiscard]] bool read_send_timing(JsonCursor& cursor, SendTiming& out);

}  // namespace quorvel
